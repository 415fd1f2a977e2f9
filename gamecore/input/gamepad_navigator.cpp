// The UI navigation module.
#include "gamecore/input/gamepad_navigator.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/mouse.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/horizontal_input_owner.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/ui_selection.h"

namespace gamecore {
using engine::GameObject;
using namespace engine::ui;

namespace {

// Drives the interface from one Process call: the selected object gets its update event, then the
// mouse is handled, then, if navigation events are on, one selection step is made and submit or
// cancel is sent. The mouse buttons share one press and release path, and UpdateModule reuses the
// release to end a running drag when a desktop window loses focus. CurrentPointerEvent carries the
// event between them: presses and releases set it, focus loss and deactivation clear it. The
// selection lives in the event system, so the steps read it afresh.
constexpr float kDoubleClickSeconds = 0.3f;

bool Pad(int button) { return InputState::WasPlayerPressed(InputPlayer::First, static_cast<LogicalButton>(button)); }
bool KeyDown(int key) { return InputState::WasKeyPressed(static_cast<InputKey>(key)); }

// Turns a missing event system into an exception, so callers can use the reference without a null
// test.
EventSystem& RequireSystem(const GamepadNavigator& module) {
  EventSystem* system = module.GetEventSystem();
  if (system == nullptr) throw engine::MissingReferenceError("the navigator has no event system");
  return *system;
}
}  // namespace

engine::Event<>& GamepadNavigator::SelectionMoved() {
  static engine::Event<> event("gamecore::GamepadNavigator::SelectionMoved");
  return event;
}

void GamepadNavigator::Reset() { SelectionMoved().RemoveAllListeners(); }

// On other platforms the module keeps working without focus.
bool GamepadNavigator::ShouldIgnoreEventsOnNoFocus() const {
  using engine::OperatingSystemFamily;
  const OperatingSystemFamily os = engine::Application::Platform();
  return os == OperatingSystemFamily::MacOSX || os == OperatingSystemFamily::Windows ||
         os == OperatingSystemFamily::Linux;
}

// Without an event system this is false, so ActivateModule and Process go on to RequireSystem,
// which throws.
bool GamepadNavigator::UnfocusedOnDesktop() const {
  const EventSystem* system = GetEventSystem();
  return system != nullptr && !system->IsFocused() && ShouldIgnoreEventsOnNoFocus();
}

void GamepadNavigator::UpdateModule() {
  if (!UnfocusedOnDesktop()) return;
  if (PointerEventData* current = CurrentPointerEvent) {
    // Only a drag that has begun is ended with the full release sequence.
    if (current->pointerDrag.Get() != nullptr && current->dragging) {
      ReleaseMouse(*current, current->pointerCurrentRaycast.Object());
    }
  }
  // Must come after the release, because ReleaseMouse ends by setting CurrentPointerEvent again.
  CurrentPointerEvent = nullptr;
}

void GamepadNavigator::ActivateModule() {
  if (UnfocusedOnDesktop()) return;
  EventSystem& system = RequireSystem(*this);
  GameObject* toSelect = system.CurrentSelectedGameObject();
  // An existing selection is kept; the configured first object is only the fallback and may itself
  // be null.
  if (toSelect == nullptr) toSelect = system.FirstSelectedGameObject();
  system.SetSelectedGameObject(toSelect, GetBaseEventData());
}

void GamepadNavigator::DeactivateModule() {
  CurrentPointerEvent = nullptr;
  PointerInputModule::DeactivateModule();
}

// True when a handler on the selected object used the event. Process then skips submit and cancel
// for that call, while navigation still runs.
bool GamepadNavigator::SendUpdateEventToSelectedObject() {
  EventSystem& system = RequireSystem(*this);
  GameObject* selected = system.CurrentSelectedGameObject();
  if (selected == nullptr) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
  return data.Used();
}

bool GamepadNavigator::ProcessTouchEvents() { return false; }

void GamepadNavigator::ProcessMousePress(MouseButtonEventData& buttonData) {
  PointerEventData& e = *buttonData.buttonData;
  GameObject* currentOverGo = e.pointerCurrentRaycast.Object();
  if (buttonData.PressedThisFrame()) {
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    // Set again on each press, because an OnInitializePotentialDrag handler below may turn the
    // threshold off for its own drag.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    // Runs before pointer-down, so an object that selects itself in OnPointerDown is not
    // deselected again.
    DeselectIfSelectionChanged(currentOverGo, e);
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, e, &IPointerDownHandler::OnPointerDown);
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    if (newPressed == nullptr) newPressed = newClick;
    const auto time = static_cast<float>(engine::Time::UnscaledTime());
    // The gap is measured from the previous press, since clickTime moves on with each one. Presses
    // on one object at 10.0, 10.2 and 10.6 s count 1, 2 and 1. A press on nothing counts 1.
    if (newPressed != nullptr && engine::Ref<GameObject>(newPressed) == e.lastPress) {
      e.clickCount = time - e.clickTime < kDoubleClickSeconds ? e.clickCount + 1 : 1;
    } else {
      e.clickCount = 1;
    }
    e.SetPointerPress(newPressed);
    e.rawPointerPress = currentOverGo;
    e.pointerClick = newClick;
    e.clickTime = time;
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (GameObject* drag = e.pointerDrag.Get()) {
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    CurrentPointerEvent = &e;
  }
  if (buttonData.ReleasedThisFrame()) ReleaseMouse(e, currentOverGo);
}

void GamepadNavigator::ReleaseMouse(PointerEventData& e, GameObject* currentOverGo) {
  // Handlers called below may destroy the object under the pointer, so it is held as a Ref and
  // resolved again at each use instead of keeping the raw pointer.
  const engine::Ref<GameObject> over(currentOverGo);
  ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), e, &IPointerUpHandler::OnPointerUp);
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
  GameObject* click = e.pointerClick.Get();
  // The click handler under the pointer must be the one remembered at the press: pressing on one
  // button and releasing on another clicks neither.
  if (click != nullptr && click == upHandler && e.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(click, e, &IPointerClickHandler::OnPointerClick);
  } else if (e.pointerDrag.Get() != nullptr && e.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), e, &IDropHandler::OnDrop);
  }
  e.eligibleForClick = false;
  e.SetPointerPress(nullptr);
  e.rawPointerPress.Reset();
  e.pointerClick.Reset();
  // Reads dragging and pointerDrag, so both are cleared only after end-drag has been sent.
  if (GameObject* drag = e.pointerDrag.Get(); drag != nullptr && e.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, e, &IEndDragHandler::OnEndDrag);
  }
  e.dragging = false;
  e.pointerDrag.Reset();
  // When the pointer is no longer over the object it last entered, passing null first exits the
  // old hierarchy completely before the new one is entered.
  if (over.Get() != e.pointerEnter.Get()) {
    HandlePointerExitAndEnter(e, nullptr);
    HandlePointerExitAndEnter(e, over.Get());
  }
  CurrentPointerEvent = &e;
}

void GamepadNavigator::ProcessMouseEvent(int /*id*/) {
  MouseState& state = GetMousePointerEventData();
  // The left button's event also carries pointer movement and the wheel; right and middle only
  // press, release and drag.
  PointerEventData& left = *state.left.buttonData;
  ProcessMousePress(state.left);
  ProcessMove(left);
  ProcessDrag(left);
  ProcessMousePress(state.right);
  ProcessDrag(*state.right.buttonData);
  ProcessMousePress(state.middle);
  ProcessDrag(*state.middle.buttonData);
  // The limit is on the squared length, so a scroll longer than 0.000001 is sent; 0.001 gives
  // 0.000001 squared and passes.
  if (left.scrollDelta.SqrMagnitude() > 1e-12f) {
    GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(left.pointerCurrentRaycast.Object());
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scrollHandler, left, &IScrollHandler::OnScroll);
  }
}

bool GamepadNavigator::SendSubmitAndCancel() {
  EventSystem& system = RequireSystem(*this);
  GameObject* selected = system.CurrentSelectedGameObject();
  if (selected == nullptr) return false;
  BaseEventData& data = GetBaseEventData();
  // The key is tried first, and when its press is consumed the pad button is not tried, so the
  // pad's press is left unconsumed. Cancel below works the same way.
  const bool submit = InputState::TryConsumeKeyPress(static_cast<InputKey>(2), false) ||
                      InputState::TryConsumePress(static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()), false);
  if (submit) ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ISubmitHandler::OnSubmit);
  const bool cancel = InputState::TryConsumeKeyPress(static_cast<InputKey>(60), false) ||
                      InputState::TryConsumePress(static_cast<LogicalButton>(CoreHelpers::CancelButtonId()), false);
  if (cancel) {
    // The submit handler may have changed or cleared the selection, so cancel goes to whatever is
    // selected now.
    if (GameObject* still = system.CurrentSelectedGameObject()) {
      ExecuteEvents::Execute<ICancelHandler>(still, data, &ICancelHandler::OnCancel);
    }
  }
  return data.Used();
}

void GamepadNavigator::Navigate() {
  EventSystem& system = RequireSystem(*this);
  GameObject* selected = system.CurrentSelectedGameObject();
  if (selected == nullptr) return;
  // A hidden object cannot be a starting point. The selection is cleared and no step is made until
  // something is selected again.
  if (!selected->ActiveInHierarchy()) {
    system.SetSelectedGameObject(nullptr, GetBaseEventData());
    return;
  }
  Selectable* selectable = selected->GetComponent<Selectable>();
  if (selectable == nullptr) throw engine::MissingReferenceError("the selected object has no selectable");
  // Automatic neighbours are written into the navigation fields so that the code below can read
  // both modes alike. Inactive neighbours become none, so a step never lands on a hidden element.
  // The mode stays Automatic, so the search is repeated on each call and follows layout changes.
  if (selectable->GetNavigation().mode == Navigation::Mode::Automatic) {
    auto activeOrNone = [](Selectable* s) -> Selectable* {
      return s != nullptr && s->GetGameObject().ActiveInHierarchy() ? s : nullptr;
    };
    Navigation navigation = selectable->GetNavigation();
    navigation.selectOnUp = activeOrNone(selectable->FindSelectableOnUp());
    navigation.selectOnDown = activeOrNone(selectable->FindSelectableOnDown());
    navigation.selectOnLeft = activeOrNone(selectable->FindSelectableOnLeft());
    navigation.selectOnRight = activeOrNone(selectable->FindSelectableOnRight());
    selectable->SetNavigation(navigation);
  }
  // Blocks only ids 21 and 22; ids 13 and 14 and the keys still move the selection sideways.
  const bool ownsHorizontal = selected->GetComponent<HorizontalInputOwner>() != nullptr;
  const Navigation& nav = selectable->GetNavigation();
  bool moved = false;
  Selectable* target = nullptr;
  // In the icon library's numbering 20 is d-pad down and 12 left stick down. The chain allows one
  // direction per call, tested as down, up, left, right, so down and right pressed together move
  // down.
  if (Pad(20) || Pad(12) || KeyDown(64)) {
    moved = true;
    target = nav.selectOnDown.Get();
  } else if (Pad(19) || Pad(11) || KeyDown(63)) {
    moved = true;
    target = nav.selectOnUp.Get();
  } else if ((Pad(21) && !ownsHorizontal) || Pad(13) || KeyDown(61)) {
    moved = true;
    target = nav.selectOnLeft.Get();
  } else if ((Pad(22) && !ownsHorizontal) || Pad(14) || KeyDown(62)) {
    moved = true;
    target = nav.selectOnRight.Get();
  }
  // A press towards a side without a neighbour leaves the selection alone and raises no event.
  if (moved && target != nullptr) {
    UISelection::Select(target, false);
    SelectionMoved().Raise();
  }
}

void GamepadNavigator::Process() {
  if (UnfocusedOnDesktop()) return;
  const bool usedBySelected = SendUpdateEventToSelectedObject();
  if (!ProcessTouchEvents() && engine::Mouse::Current() != nullptr) ProcessMouseEvent(0);
  // With navigation events off the mouse has still been handled, but neither selection steps nor
  // submit and cancel follow.
  if (!RequireSystem(*this).SendNavigationEvents()) return;
  Navigate();
  // Comes after Navigate, so a submit pressed together with a direction reaches the newly selected
  // object.
  if (!usedBySelected) SendSubmitAndCancel();
}

}  // namespace gamecore
