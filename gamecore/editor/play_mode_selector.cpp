// The settings panel's play-mode selector.
#include "gamecore/editor/play_mode_selector.h"

#include "engine/core/game_object.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_stepper_fill.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

namespace names = editor_names;

// A mode outside 0 and 1 is named by its number, which also keeps the array index in range.
std::string ModeName(std::int32_t mode) {
  return mode >= 0 && mode < 2 ? names::kPlayModeNames[mode] : std::to_string(mode);
}

}  // namespace

std::string PlayModeSelector::ModeOptionText(std::int32_t mode) {
  // Takes two steps: the mode's name is put into the format to make a key, and that key is then
  // looked up for the text.
  return Localization::Get(CompositeFormat::Format(names::kPlayModeOptionFormat, {ModeName(mode)}));
}

std::string PlayModeSelector::ModeDescriptionText(std::int32_t mode) {
  return Localization::Get(CompositeFormat::Format(names::kPlayModeDescriptionFormat, {ModeName(mode)}));
}

void PlayModeSelector::BuildOptions() {
  if (engine::ui::Text* label = heading.Get()) label->SetText(Localization::Get(names::kPlayModeHeadingKey));
  // The option order is the mode number, which lets OnModeChanged store the stepper's index as the
  // play mode directly.
  if (OptionStepper* stepper = modeStepper.Get()) stepper->SetOptions({ModeOptionText(0), ModeOptionText(1)}, true);
}

void PlayModeSelector::OnEnable() {
  SessionController* session = SessionController::Instance();
  if (session == nullptr) return;
  {
    // Filling the stepper can set off OnModeChanged; while the guard holds filling_, that call
    // does not mark the layout dirty. The options go in before the index that selects one of them.
    const editor_fill::Guard guard(filling_);
    BuildOptions();
    if (OptionStepper* stepper = modeStepper.Get()) editor_fill::ShowIndex(*stepper, session->editedLayout.playMode);
  }
  if (engine::ui::Text* label = description.Get()) label->SetText(ModeDescriptionText(session->editedLayout.playMode));
  // Also when the selector comes up: the object follows the mode it shows.
  SyncDependentObject();
}

void PlayModeSelector::OnModeChanged() {
  SessionController* session = SessionController::Instance();
  const OptionStepper* stepper = modeStepper.Get();
  if (session == nullptr || stepper == nullptr) return;
  // The mode is stored during a fill too; only the dirty mark below depends on filling_.
  session->editedLayout.playMode = stepper->Index;
  if (engine::ui::Text* label = description.Get()) label->SetText(ModeDescriptionText(stepper->Index));
  if (!filling_) {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetDirty();
  }
  SyncDependentObject();
}

void PlayModeSelector::SyncDependentObject() {
  const OptionStepper* stepper = modeStepper.Get();
  engine::Component* target = dependent.Get();
  if (stepper == nullptr || target == nullptr) return;
  // Reads the stepper and not the layout, so callers must bring the stepper up to date first.
  target->GetGameObject().SetActive(stepper->Index == 0);
}

}  // namespace gamecore
