// The editor's creature-modifier parameters.
#include "gamecore/editor/modifier_parameter_widget.h"

#include <algorithm>

#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_stepper_fill.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

namespace names = editor_names;

// Shows one creature modifier and edits its value in the session's edited layout. Refresh carries
// the value from the layout to the stepper and OnIndexChanged carries it back, both finding the
// entry by modifierKind. Option 0 stands for no entry at all and option n for the value n - 1, so
// "absent" and "zero" remain different settings.
bool Known(std::int32_t kind) { return kind >= 0 && kind < ModifierParameterWidget::kKinds; }

}  // namespace

std::string ModifierParameterWidget::NameOf(std::int32_t kind) {
  return Known(kind) ? Localization::Get(CompositeFormat::Format(names::kModifierNameFormat, {kind})) : std::string();
}

std::string ModifierParameterWidget::DescriptionOf(std::int32_t kind) {
  return Known(kind) ? Localization::Get(CompositeFormat::Format(names::kModifierDescriptionFormat, {kind})) : std::string();
}

engine::ui::Sprite* ModifierParameterWidget::IconOf(std::int32_t kind) {
  const AssetRegistry* registry = AssetRegistry::Instance();
  // The range check guards the array access below; an unknown kind or an absent registry gives no
  // icon.
  if (registry == nullptr || !Known(kind)) return nullptr;
  return registry->ModifierIcons[static_cast<std::size_t>(kind)].Get();
}

void ModifierParameterWidget::Refresh() {
  SessionController* session = SessionController::Instance();
  if (engine::ui::Text* text = nameLabel.Get()) text->SetText(NameOf(modifierKind));
  if (engine::ui::Text* text = description.Get()) text->SetText(DescriptionOf(modifierKind));
  if (engine::ui::Image* image = icon.Get()) image->SetSprite(IconOf(modifierKind));
  if (engine::ui::Text* text = label.Get()) text->SetText(Localization::Get(names::kModifierLabelKey));
  OptionStepper* stepper = valueStepper.Get();
  // Without a session the texts and icon above are still refreshed; only the stepper, which needs
  // the layout, is left alone.
  if (stepper == nullptr || session == nullptr) return;
  const editor_fill::Guard guard(filling_);
  std::vector<std::string> options{Localization::Get(names::kModifierNoneKey)};
  // The "none" text already holds index 0, which moves each number one place up: value 0 is at
  // index 1.
  for (std::int32_t value = 0; value <= kMaxValue; ++value) options.push_back(std::to_string(value));
  stepper->SetOptions(options, true);
  const auto& parameters = session->editedLayout.parameters;
  const auto it = std::find_if(parameters.begin(), parameters.end(),
                               [this](const LayoutParameter& p) { return p.key == modifierKind; });
  if (it == parameters.end()) {
    editor_fill::ShowIndex(*stepper, 0);
  } else if (it->value < 0) {
    // Index 0 means absent, so a value below 0 shows the nearest value, 0, and stays stored.
    editor_fill::SetQuietly(*stepper, 1);
  } else {
    // The stored value 4 is shown at index 5.
    editor_fill::ShowIndex(*stepper, it->value + 1);
  }
}

void ModifierParameterWidget::OnIndexChanged() {
  SessionController* session = SessionController::Instance();
  const OptionStepper* stepper = valueStepper.Get();
  if (session == nullptr || stepper == nullptr) return;
  const std::int32_t n = stepper->Index;
  auto& parameters = session->editedLayout.parameters;
  const auto it = std::find_if(parameters.begin(), parameters.end(),
                               [this](const LayoutParameter& p) { return p.key == modifierKind; });
  if (it != parameters.end()) {
    // Picking index 1 stores the value 0, while picking index 0 erases the entry. With no entry
    // yet, index 0 changes nothing and a higher one appends.
    if (n > 0) {
      *it = {modifierKind, n - 1};
    } else {
      parameters.erase(it);
    }
  } else if (n > 0) {
    parameters.push_back({modifierKind, n - 1});
  }
  // The flag holds back only the dirty mark, so a move of the stepper during Refresh is not
  // counted as the player's change; the layout write above does not depend on it.
  if (!filling_) {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetDirty();
  }
}

}  // namespace gamecore
