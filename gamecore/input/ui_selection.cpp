// UI selection helpers.
#include "gamecore/input/ui_selection.h"

#include "engine/coro/waits.h"
#include "engine/ui/event_system.h"
#include "gamecore/input/virtual_pointer_input.h"

namespace gamecore {

// Moves the UI focus by setting the event system's selection and then selecting the control
// itself. The delayed form does the same one frame later, on a coroutine that the gamepad pointer
// hosts because this class is no component. The target is kept as a reference across steps that
// may run other code, so one destroyed in the meantime is not touched.
void UISelection::Select(engine::ui::Selectable* selectable, bool clearFirst) {
  engine::ui::EventSystem* system = engine::ui::EventSystem::Current();
  if (system == nullptr) throw engine::MissingReferenceError("no event system to select with");
  const engine::Ref<engine::ui::Selectable> target(selectable);
  if (clearFirst) system->SetSelectedGameObject(nullptr);
  // Looked up only after the clearing, because handlers that run on deselection may destroy the
  // target.
  engine::ui::Selectable* live = target.Get();
  system->SetSelectedGameObject(live != nullptr ? &live->GetGameObject() : nullptr);
  if (live != nullptr && target.IsAlive()) live->Select();
}

void UISelection::SelectNextFrame(engine::ui::Selectable* selectable) {
  VirtualPointerInput* pointer = VirtualPointerInput::Instance();
  if (pointer == nullptr) throw engine::MissingReferenceError("VirtualPointerInput::Instance is missing");
  pointer->StartCoroutine(SelectLater(selectable));
}

engine::Coroutine UISelection::SelectLater(engine::Ref<engine::ui::Selectable> selectable) {
  co_await engine::NextFrame();
  // If the target was destroyed during the wait, this passes null and the selection becomes empty.
  Select(selectable.Get(), false);
}

}  // namespace gamecore
