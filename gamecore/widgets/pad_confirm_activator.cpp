// The confirm press on the selected element.
#include "gamecore/widgets/pad_confirm_activator.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

// Finds the selectable on its own object at wake and, on a confirm press, acts by what kind of
// element it is. Update checks the mode, the press and the selection in that order, and consumes
// the press only once it knows it has a toggle or a button.
void PadConfirmActivator::Awake() {
  Target = GetGameObject().GetComponent<engine::ui::Selectable>();
  // Casting a null pointer gives null, so an object without a selectable ends up with no target
  // and its presses do nothing.
  InputField = dynamic_cast<engine::ui::InputField*>(Target.Get());
  IsInputField = InputField.Get() != nullptr;
  if (engine::ui::InputField* field = InputField.Get()) field->SetEnabled(true);
}

void PadConfirmActivator::Update() {
  if (!InputMode::IsGamepadMode()) return;
  // Read anew each frame, so a change of confirm layout applies at once.
  const LogicalButton confirm =
      PlatformServices::IsStandardConfirmLayout() ? LogicalButton::South : LogicalButton::East;
  if (!InputState::WasPlayerPressed(InputPlayer::First, confirm)) return;
  // A live component's object always exists, so only "selected" can hold.
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (events == nullptr || events->CurrentSelectedGameObject() != &GetGameObject()) return;
  if (IsInputField) {
    // The press is not consumed on this path.
    if (VirtualPointerInput* pointer = VirtualPointerInput::Instance()) pointer->OpenKeyboardFor(InputField.Get());
    return;
  }
  engine::ui::Selectable* target = Target.Get();
  if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(target)) {
    InputState::TryConsumePress(confirm, true);
    toggle->SetIsOn(!toggle->IsOn());
  } else if (auto* button = dynamic_cast<engine::ui::Button*>(target)) {
    // Taken before the click event is raised, so the press is already used up while the listeners
    // run.
    InputState::TryConsumePress(confirm, true);
    button->OnClick().Raise();
  }
}

}  // namespace gamecore
