// The gamepad pointer.
#include "gamecore/input/virtual_pointer_input.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/scene_instance.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {
// Lets a gamepad work the UI like a mouse, by ray casting at a stored position and sending enter,
// exit, click and drag events to the objects hit. MoveTo sets that position and updates the
// hovered objects; ProcessPointer turns the confirm button and the left mouse button into clicks
// and drags there. Both cast with PointerData, which Start creates, and refill the shared
// RaycastResults. OpenKeyboardFor passes a text field to the on-screen keyboard and gives it the
// focus again on closing.
constexpr float kMoveEpsilon = 0.0001f;

// Asked anew on each call, so a changed confirm button takes effect at once. The id has to follow
// the LogicalButton numbering.
LogicalButton Confirm() { return static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()); }

SoftwareCursor& Cursor() {
  SoftwareCursor* cursor = SoftwareCursor::Instance();
  if (cursor == nullptr) throw engine::MissingReferenceError("SoftwareCursor::Instance is missing");
  return *cursor;
}
}  // namespace

VirtualPointerInput* VirtualPointerInput::Instance() { return engine::SceneInstance<VirtualPointerInput>::Get(); }
void VirtualPointerInput::Reset() { engine::SceneInstance<VirtualPointerInput>::Reset(); }

void VirtualPointerInput::Awake() { engine::SceneInstance<VirtualPointerInput>::Claim(this); }

void VirtualPointerInput::OnEnable() {
  Active = true;
  // Each enabling puts the pointer back in the middle: 960, 540 in a 1920 by 1080 window.
  Position = {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.5f,
              0.0f};
}

void VirtualPointerInput::OnDisable() { Active = false; }

void VirtualPointerInput::Start() {
  PointerData = std::make_unique<engine::ui::PointerEventData>(engine::ui::EventSystem::Current());
}

// Each handler call gets its own event, so what one handler changes in it does not reach the next.
// PointerData is kept for the ray casts.
std::unique_ptr<engine::ui::PointerEventData> VirtualPointerInput::FreshEvent() const {
  auto data = std::make_unique<engine::ui::PointerEventData>(engine::ui::EventSystem::Current());
  data->position = {Position.x, Position.y};
  data->button = engine::ui::PointerButton::Left;
  return data;
}

// Casts at PointerData's position, so callers must have checked that PointerData exists and set
// its position first.
void VirtualPointerInput::RaycastAll() {
  RaycastResults.clear();
  engine::ui::EventSystem* system = engine::ui::EventSystem::Current();
  if (system == nullptr) throw engine::MissingReferenceError("no event system for the pointer's ray cast");
  system->RaycastAll(*PointerData, RaycastResults);
}

void VirtualPointerInput::MoveTo(float x, float y) {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  // Clamped to the window with both edges included: at width 1920, 2000 becomes 1920 and -5
  // becomes 0.
  Position.x = x < 0.0f ? 0.0f : (x > width ? width : x);
  Position.y = y < 0.0f ? 0.0f : (y > height ? height : y);
  // Before Start has run the position is stored, but neither the cursor nor the hover state
  // follows.
  if (!PointerData) return;
  Cursor().SetPosition(Position);
  PointerData->position = {Position.x, Position.y};
  RaycastAll();
  // Enter events go out before exit events: moving from one object to another, the new one is
  // entered before the old one is left.
  for (const engine::ui::RaycastResult& result : RaycastResults) {
    engine::GameObject* object = result.Object();
    bool known = false;
    for (const auto& hovered : HoveredObjects) known = known || (hovered.Get() == object && object != nullptr);
    if (known) continue;
    auto data = FreshEvent();
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerEnterHandler>(object, *data,
                                                                          &engine::ui::IPointerEnterHandler::OnPointerEnter);
    HoveredObjects.emplace_back(object);
  }
  // The index advances only past entries that stay. If the second of three is erased, the third
  // moves to index 1 and is tested next.
  for (std::size_t i = 0; i < HoveredObjects.size();) {
    engine::GameObject* hovered = HoveredObjects[i].Get();
    bool stillHit = false;
    for (const auto& result : RaycastResults) stillHit = stillHit || result.gameObject == HoveredObjects[i];
    if (stillHit) {
      ++i;
      continue;
    }
    // A destroyed object gets no exit event; its entry is just dropped.
    if (hovered != nullptr) {
      auto data = FreshEvent();
      engine::ui::ExecuteEvents::Execute<engine::ui::IPointerExitHandler>(hovered, *data,
                                                                           &engine::ui::IPointerExitHandler::OnPointerExit);
    }
    HoveredObjects.erase(HoveredObjects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool VirtualPointerInput::Pressed() const {
  return InputState::WasPlayerPressed(InputPlayer::First, Confirm()) || InputState::WasMousePressed(MouseButtonId::Left);
}
bool VirtualPointerInput::Held() const {
  return InputState::IsPlayerHeld(InputPlayer::First, Confirm()) || InputState::IsMouseHeld(MouseButtonId::Left);
}
// Either button going up counts as a release, even while the other is still held.
bool VirtualPointerInput::Released() const {
  return InputState::WasPlayerReleased(InputPlayer::First, Confirm()) ||
         InputState::WasMouseReleased(MouseButtonId::Left);
}

void VirtualPointerInput::ProcessPointer() {
  using namespace engine::ui;
  using engine::GameObject;
  if (!Active) return;
  // Called before the visibility check, so the hook also runs in frames where the hidden pointer
  // handles no input.
  if (PointerFrameHook* hook = FrameHook.Get()) hook->OnPointerFrame();
  if (!Cursor().IsPointerVisible()) return;

  if (Pressed()) {
    if (!PointerData) return;
    PointerData->position = {Position.x, Position.y};
    RaycastAll();
    if (RaycastResults.empty()) return;
    // Copied, because a click handler that causes another ray cast would refill RaycastResults.
    const RaycastResult first = RaycastResults.front();
    auto data = FreshEvent();
    data->pointerPressRaycast = first;
    // The click is sent on the press, not on the release, so a press that turns into a drag has
    // already clicked.
    ExecuteEvents::Execute<IPointerClickHandler>(first.Object(), *data, &IPointerClickHandler::OnPointerClick);
    // Now equal to Position, so the hold check below does not start a drag in the frame of the
    // press.
    PressPosition = {Position.x, Position.y};
    Dragging = false;
  }

  if (Held()) {
    if (!PointerData) return;
    // Compares with the press point, not with the last frame: after a press at x 100, a pointer
    // resting at 101 still sends a drag event each frame. The tiny threshold makes practically any
    // movement a drag.
    if (std::fabs(Position.x - PressPosition.x) > kMoveEpsilon || std::fabs(Position.y - PressPosition.y) > kMoveEpsilon) {
      PointerData->position = {Position.x, Position.y};
      RaycastResults.clear();
      if (Dragging) {
        // Drag events stay with the object the drag began on, whatever lies under the pointer now.
        if (GameObject* target = DragTarget.Get()) {
          auto data = FreshEvent();
          ExecuteEvents::Execute<IDragHandler>(target, *data, &IDragHandler::OnDrag);
        } else {
          // The target went away mid-drag: the drag is over, with nobody left to tell.
          Dragging = false;
          DragTarget.Reset();
        }
      } else {
        RaycastAll();
        // With nothing hit, the drag is tried again in the next held frame. Skipping the release
        // part loses nothing, since Dragging is false here.
        if (RaycastResults.empty()) return;
        // The drag begins on the front object at the current position, which may differ from the
        // one that was pressed.
        const RaycastResult first = RaycastResults.front();
        DragTarget.Reset();
        auto data = FreshEvent();
        data->pointerPressRaycast = first;
        ExecuteEvents::Execute<IBeginDragHandler>(first.Object(), *data, &IBeginDragHandler::OnBeginDrag);
        DragTarget = first.Object();
        Dragging = true;
      }
    }
  }

  // Dragging decides whether there is a drag to end; DragTarget may still name the object of an
  // earlier one.
  if (Released() && PointerData && Dragging) {
    PointerData->position = {Position.x, Position.y};
    if (GameObject* target = DragTarget.Get()) {
      auto data = FreshEvent();
      ExecuteEvents::Execute<IEndDragHandler>(target, *data, &IEndDragHandler::OnEndDrag);
    } else {
      DragTarget.Reset();
    }
    Dragging = false;
  }
}

void VirtualPointerInput::OpenKeyboardFor(engine::ui::InputField* field) {
  // Set before Open, which first closes a keyboard that is already open. The earlier completion
  // then selects this new field, and Open moves the selection on to its first letter key.
  KeyboardTarget = field;
  engine::ui::EventSystem* system = engine::ui::EventSystem::Current();
  if (system == nullptr) throw engine::MissingReferenceError("no event system for the keyboard opener");
  system->SetSendNavigationEvents(true);
  // With native text input the field is only remembered and navigation events are switched on.
  if (PlatformServices::HasNativeTextInput()) return;
  OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance();
  if (keyboard == nullptr) throw engine::MissingReferenceError("OnScreenKeyboard::Instance is missing");
  keyboard->Open(field, engine::Delegate<void()>::Member<&VirtualPointerInput::OnKeyboardClosed>(this));
}

void VirtualPointerInput::OnKeyboardClosed() {
  // A field destroyed while the keyboard was open leaves the selection as it is.
  if (engine::ui::InputField* field = KeyboardTarget.Get()) UISelection::Select(field, false);
}

}  // namespace gamecore
