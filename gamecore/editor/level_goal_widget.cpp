// The settings panel's goal widget.
#include "gamecore/editor/level_goal_widget.h"

#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_type.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/editor_stepper_fill.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;
using editor_session::EditedLayout;

namespace names = editor_names;
using editor_fill::Guard;

// Shows the edited layout's goal on three steppers and writes each choice back. The refreshes form
// a chain, BuildOptions to RefreshVariant to RefreshTarget, and a change enters it just below its
// own stepper: a new type refreshes the variant, a new variant the target. The variant and target
// rows are shown only for goal type 1. While filling_ is set the handlers still store what the
// steppers show, but they don't mark the layout dirty.
std::string Keyed(const char* pattern, const std::string& name) {
  return Localization::Get(CompositeFormat::Format(pattern, {name}));
}

}  // namespace

// Both limits are inclusive. Variant 1 runs 100, 200 and so on to 1000000, which makes 10000
// options; an unknown variant gets the single option 0.
LevelGoalWidget::Range LevelGoalWidget::TargetRange(std::int32_t variant) {
  switch (variant) {
    case 0: return {2, 100, 1};
    case 1: return {100, 1000000, 100};
    case 2: return {1, 10000, 1};
    case 3: return {11, 100000, 1};
    default: return {0, 0, 1};
  }
}

std::vector<std::string> LevelGoalWidget::TargetOptions(std::int32_t variant) {
  const Range range = TargetRange(variant);
  return editor_fill::Decimals(range.minimum, range.maximum, range.step);
}

std::string LevelGoalWidget::TypeOptionText(std::int32_t type) { return Keyed(names::kGoalTypeOptionFormat, GoalTypeName(type)); }

std::string LevelGoalWidget::TypeDescriptionText(std::int32_t type) {
  return Keyed(names::kGoalTypeDescriptionFormat, GoalTypeName(type));
}

std::string LevelGoalWidget::VariantOptionText(std::int32_t variant) {
  // A variant outside 0 to 3 is shown by its number, so the name table is not read out of range.
  const std::string name = variant >= 0 && variant < 4 ? names::kGoalVariantNames[variant] : std::to_string(variant);
  return Keyed(names::kGoalVariantOptionFormat, name);
}

void LevelGoalWidget::OnEnable() {
  const MapLayoutRecord* layout = EditedLayout();
  if (layout == nullptr) return;
  // Held over the whole fill, as every stepper set below may call back into the handlers.
  const Guard guard(filling_);
  BuildOptions();
  if (OptionStepper* stepper = typeStepper.Get()) editor_fill::ShowIndex(*stepper, layout->goalType);
  if (engine::ui::Text* label = typeDescription.Get()) label->SetText(TypeDescriptionText(layout->goalType));
}

void LevelGoalWidget::BuildOptions() {
  if (engine::ui::Text* label = heading.Get()) label->SetText(Localization::Get(names::kGoalLabelKeys[0]));
  if (engine::ui::Text* label = variantHeading.Get()) label->SetText(Localization::Get(names::kGoalLabelKeys[1]));
  if (engine::ui::Text* label = targetHeading.Get()) label->SetText(Localization::Get(names::kGoalLabelKeys[2]));
  if (OptionStepper* stepper = typeStepper.Get()) {
    // The options stand in the order of the type values, because OnGoalTypeChanged stores the
    // stepper's index as the type.
    stepper->SetOptions({TypeOptionText(0), TypeOptionText(1), TypeOptionText(2), TypeOptionText(3)}, true);
  }
  RefreshVariant();
}

void LevelGoalWidget::RefreshVariant() {
  const MapLayoutRecord* layout = EditedLayout();
  if (layout == nullptr) return;
  const bool edgeGoal = layout->goalType == 1;
  if (engine::GameObject* row = variantRow.Get()) row->SetActive(edgeGoal);
  // The variant stepper is filled only when its row is shown; for other goal types it keeps its
  // old options.
  if (OptionStepper* stepper = variantStepper.Get(); stepper != nullptr && edgeGoal) {
    stepper->SetOptions({VariantOptionText(0), VariantOptionText(1), VariantOptionText(2), VariantOptionText(3)}, true);
    editor_fill::ShowIndex(*stepper, layout->goalVariant);
  }
  // Also needed when the goal has no variant, since RefreshTarget is what hides the target row.
  RefreshTarget();
}

void LevelGoalWidget::RefreshTarget() {
  MapLayoutRecord* layout = EditedLayout();
  if (layout == nullptr) return;
  const bool edgeGoal = layout->goalType == 1;
  if (engine::GameObject* row = targetRow.Get()) row->SetActive(edgeGoal);
  OptionStepper* stepper = targetStepper.Get();
  if (!edgeGoal || stepper == nullptr) return;
  // Set here as well as in OnEnable, because a player's change of type or variant also leads here.
  const Guard guard(filling_);
  // Read before the refill: the refill's own event stores the first option.
  const std::int32_t target = layout->goalTarget;
  const Range range = TargetRange(layout->goalVariant);
  stepper->SetOptions(TargetOptions(layout->goalVariant), false);
  // A target from another variant may not fit: 500 under variant 0, which ends at 100, falls back
  // to the first option, 2.
  if (target < range.minimum || target > range.maximum) {
    stepper->SetIndex(0);
  } else {
    stepper->SelectValue(std::to_string(target));
  }
  // Read back from the label, so the layout holds exactly the target on show, even after a
  // fallback.
  layout->goalTarget = editor_fill::ParseLabel(*stepper);
}

void LevelGoalWidget::OnGoalTypeChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* stepper = typeStepper.Get();
  if (layout == nullptr || stepper == nullptr) return;
  layout->goalType = stepper->Index;
  if (engine::ui::Text* label = typeDescription.Get()) label->SetText(TypeDescriptionText(layout->goalType));
  if (!filling_) MarkDirty();
  // Runs after the type is stored, since it reads the layout to decide which rows to show.
  RefreshVariant();
}

void LevelGoalWidget::OnVariantChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* stepper = variantStepper.Get();
  if (layout == nullptr || stepper == nullptr) return;
  // Stored first, because RefreshTarget takes its range from the layout's variant.
  layout->goalVariant = stepper->Index;
  RefreshTarget();
  if (!filling_) MarkDirty();
}

void LevelGoalWidget::OnTargetChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* stepper = targetStepper.Get();
  if (layout == nullptr || stepper == nullptr) return;
  // The label is read, not the index, whose meaning depends on the range: index 2 is 300 under
  // variant 1 but 4 under variant 0.
  layout->goalTarget = editor_fill::ParseLabel(*stepper);
  // The target is saved with the layout: a player's change is an unsaved change.
  if (!filling_) MarkDirty();
}

}  // namespace gamecore
