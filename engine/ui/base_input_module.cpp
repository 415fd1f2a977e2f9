// Input-module bases: enter/exit bookkeeping, pointer data, mouse reading, movement and drag.
#include "engine/ui/base_input_module.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/mouse.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

// Turns the mouse's state into per-button event data and sends the enter, exit, drag and selection
// events that follow from it. GetMousePointerEventData refreshes the data and its ray cast;
// ProcessMove then uses that hit for hovering, and ProcessDrag uses the new delta and position, so
// the refresh has to come first. Press fields such as pointerDrag and pressPosition are read here
// but filled in by the code that handles presses. The event data lives in a map by pointer id and
// persists between frames until it is removed, replaced or cleared.
EventSystem* BaseInputModule::GetEventSystem() const { return GetGameObject().GetComponent<EventSystem>(); }

// Hands out one shared object, so a later call clears the used flag that an earlier caller may
// still be reading. It is made anew only when the module's event system has changed.
BaseEventData& BaseInputModule::GetBaseEventData() {
  if (!baseEventData_ || baseEventData_->GetEventSystem() != GetEventSystem()) {
    baseEventData_ = std::make_unique<BaseEventData>(GetEventSystem());
  }
  baseEventData_->Reset();
  return *baseEventData_;
}

namespace {
// Walks up from a and, at each step, up the whole chain of b, so the first match is the nearest
// shared object. An object counts as its own ancestor: for a parent and its child the result is
// the parent. Separate trees give null.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (GameObject* x = a; x != nullptr; x = x->Parent()) {
    for (GameObject* y = b; y != nullptr; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

void EraseHovered(PointerEventData& data, GameObject* object) {
  auto& hovered = data.hovered;
  for (auto it = hovered.begin(); it != hovered.end(); ++it) {
    if (it->Get() == object) {
      hovered.erase(it);
      return;
    }
  }
}
}  // namespace

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  if (newEnter == nullptr || data.pointerEnter.Get() == nullptr) {
    // Left everything (or entered from nowhere): exit all that was hovered.
    const auto hovered = data.hovered;
    for (const auto& h : hovered) {
      if (GameObject* o = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    }
    data.hovered.clear();
    if (newEnter == nullptr) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnter) return;
  GameObject* common = CommonAncestor(newEnter, data.pointerEnter.Get());
  if (GameObject* old = data.pointerEnter.Get()) {
    // Only the branches below the common ancestor get events. Moving from C to D, both children of
    // B, exits C and enters D, while B and its parents stay hovered. With no common ancestor both
    // loops run to the root.
    for (GameObject* t = old; t != nullptr && t != common; t = t->Parent()) {
      ExecuteEvents::Execute<IPointerExitHandler>(t, data, &IPointerExitHandler::OnPointerExit);
      EraseHovered(data, t);
    }
  }
  data.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t != nullptr && t != common; t = t->Parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(t);
  }
}

// The map owns the data, so the returned pointer lasts until the id is removed, replaced or
// cleared. An entry tied to another event system counts as absent: it is replaced when create is
// true, otherwise data becomes null.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
  auto it = pointerData_.find(id);
  if (it != pointerData_.end() && it->second->GetEventSystem() == GetEventSystem()) {
    data = it->second.get();
    return false;
  }
  if (!create) {
    data = nullptr;
    return false;
  }
  auto made = std::make_unique<PointerEventData>(GetEventSystem());
  made->pointerId = id;
  data = made.get();
  pointerData_[id] = std::move(made);
  return true;
}

void PointerInputModule::RemovePointerData(int id) { pointerData_.erase(id); }

namespace {
FramePressState StateOf(const ButtonControl& button) {
  const bool pressed = button.WasPressedThisFrame();
  const bool released = button.WasReleasedThisFrame();
  if (pressed && released) return FramePressState::PressedAndReleased;
  if (pressed) return FramePressState::Pressed;
  if (released) return FramePressState::Released;
  return FramePressState::NotChanged;
}
}  // namespace

PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
  PointerEventData* left = nullptr;
  const bool created = GetPointerData(kMouseLeftId, left, true);
  left->Reset();
  Mouse* mouse = Mouse::Current();
  Vector2 position = left->position;
  Vector2 scroll{};
  if (mouse != nullptr) {
    const InputVector2 p = mouse->Position().ReadValue();
    const InputVector2 s = mouse->Scroll().ReadValue();
    position = {p.x, p.y};
    scroll = {s.x, s.y};
  }
  // Must run before the position is overwritten, as it still holds the previous reading: x going
  // from 100 to 108 gives a delta of 8. Newly created data has no previous reading, so its delta
  // is zero instead of a jump from the origin.
  left->delta = created ? Vector2{} : Vector2{position.x - left->position.x, position.y - left->position.y};
  left->position = position;
  left->scrollDelta = scroll;
  left->button = PointerButton::Left;
  std::vector<RaycastResult> results;
  if (EventSystem* system = GetEventSystem()) system->RaycastAll(*left, results);
  left->pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();

  // Right and middle share the left button's movement, ray cast and entered object, but their
  // press and drag fields are left alone, so each button keeps its own press across frames.
  auto copyTo = [&](int id, PointerButton button) {
    PointerEventData* data = nullptr;
    GetPointerData(id, data, true);
    data->Reset();
    data->position = left->position;
    data->delta = left->delta;
    data->scrollDelta = left->scrollDelta;
    data->pointerCurrentRaycast = left->pointerCurrentRaycast;
    data->pointerEnter = left->pointerEnter;
    data->button = button;
    return data;
  };
  PointerEventData* right = copyTo(kMouseRightId, PointerButton::Right);
  PointerEventData* middle = copyTo(kMouseMiddleId, PointerButton::Middle);

  mouseState_.left = {mouse ? StateOf(mouse->LeftButton()) : FramePressState::NotChanged, left};
  mouseState_.right = {mouse ? StateOf(mouse->RightButton()) : FramePressState::NotChanged, right};
  mouseState_.middle = {mouse ? StateOf(mouse->MiddleButton()) : FramePressState::NotChanged, middle};
  return mouseState_;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.Object());
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
  if (!data.IsPointerMoving() || data.pointerDrag.Get() == nullptr) return;
  EventSystem* system = GetEventSystem();
  if (!data.dragging) {
    const float dx = data.pressPosition.x - data.position.x;
    const float dy = data.pressPosition.y - data.position.y;
    const float threshold = system != nullptr ? static_cast<float>(system->PixelDragThreshold()) : 0.0f;
    // Compares squares to avoid a square root. With a threshold of 10, a move of 6 by 8 gives 36 +
    // 64 = 100 and just begins the drag.
    if (!data.useDragThreshold || dx * dx + dy * dy >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
    }
  }
  if (data.dragging) {
    // Once a drag begins the press can no longer click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
      // The pointer-up has to go out before the press is cleared, since the target is read from
      // pointerPress. When the pressed object is also the dragged one, it keeps its press.
      ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
      data.SetPointerPress(nullptr);
      data.rawPointerPress.Reset();
    }
    data.eligibleForClick = false;
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
  }
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
  EventSystem* system = GetEventSystem();
  if (system == nullptr) return;
  // Pressing something that cannot be selected clears the selection.
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  // Pressing inside the selected object keeps the selection, because the handler found is that
  // object. Any other handler, or none, clears it; the newly pressed object is not selected here.
  if (selectHandler != system->CurrentSelectedGameObject()) system->SetSelectedGameObject(nullptr, data);
}

void PointerInputModule::ClearSelection() {
  EventSystem* system = GetEventSystem();
  // Exits are sent while the entries still exist, because the hovered lists needed to find the
  // targets are stored in them.
  for (auto& [id, data] : pointerData_) HandlePointerExitAndEnter(*data, nullptr);
  pointerData_.clear();
  if (system != nullptr) system->SetSelectedGameObject(nullptr, GetBaseEventData());
}

void PointerInputModule::DeactivateModule() { ClearSelection(); }

}  // namespace engine::ui
