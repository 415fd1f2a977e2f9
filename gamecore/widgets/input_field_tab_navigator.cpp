// The Tab step.
#include "gamecore/widgets/input_field_tab_navigator.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "gamecore/input/input_state.h"

namespace gamecore {

// On a Tab press, asks the selected element for its neighbour and hands the selection to it. With
// no event system, no selected element or no neighbour that way, the selection stays where it is.
void InputFieldTabNavigator::Update() {
  if (!InputState::WasKeyPressed(InputKey::Tab)) return;
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (events == nullptr) return;
  engine::GameObject* selected = events->CurrentSelectedGameObject();
  const auto* current = selected != nullptr ? selected->GetComponent<engine::ui::Selectable>() : nullptr;
  if (current == nullptr) return;
  // Only the left Shift key reverses the direction.
  engine::ui::Selectable* target = InputState::IsKeyHeld(InputKey::LeftShift) ? current->FindSelectableOnUp()
                                                                              : current->FindSelectableOnDown();
  if (target == nullptr) return;
  engine::GameObject& object = target->GetGameObject();
  // The click goes straight to the object's click handler. Other elements are only selected, so
  // tabbing onto a button does not trigger it.
  if (object.GetComponent<engine::ui::InputField>() != nullptr) {
    engine::ui::PointerEventData click(events);
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(
        &object, click, &engine::ui::IPointerClickHandler::OnPointerClick);
  }
  events->SetSelectedGameObject(&object);
}

}  // namespace gamecore
