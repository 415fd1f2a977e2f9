// Picking under the pointer, clicks, the over-interface test and the cursor lock.
#include "gamecore/interaction/pointer_controller.h"

#include <span>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_data.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/interaction/selection_slots.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

// The pointer record and the result list of the over-interface test, shared by every
// controller and reused by every test.
struct UiQuery {
  // Lets Init reserve the result list once however many controllers start; Reset swaps in a fresh
  // record, so the next Init reserves again.
  bool created = false;
  engine::ui::PointerEventData pointer{nullptr};
  std::vector<engine::ui::RaycastResult> results;
};

// The record is built on the first call and then lives on as one shared object, so a test must
// overwrite the position and empty the list before using it.
UiQuery& Query() {
  static UiQuery query;
  return query;
}

float UnscaledNow() { return static_cast<float>(engine::Time::UnscaledTime()); }

// Update looks for another camera when this is false, which covers a camera that is still alive
// but sits on an inactive object.
bool Usable(const engine::Camera* camera) {
  return camera != nullptr && camera->GetGameObject().ActiveInHierarchy();
}

bool WasMouseUsed() {
  const InputModeDetector* detector = InputMode::Detector().Get();
  return detector != nullptr && detector->WasMouseUsed();
}

}  // namespace

// Without a cursor, a visible pointer or an event system the answer is false, so PickUnderPointer
// goes on to the scene as if no interface were there.
bool PointerController::IsPointerOverUi() {
  const SoftwareCursor* cursor = SoftwareCursor::Instance();
  if (cursor == nullptr || !cursor->IsPointerVisible()) return false;
  const engine::ui::EventSystem* eventSystem = engine::ui::EventSystem::Current();
  if (eventSystem == nullptr) return false;
  UiQuery& query = Query();
  const engine::Vector3 position = cursor->GetPosition();
  query.pointer.position = {position.x, position.y};
  // The list is shared and kept between calls; emptying it keeps hits of an earlier test out of
  // the answer.
  query.results.clear();
  eventSystem->RaycastAll(query.pointer, query.results);
  return !query.results.empty();
}

// Takes the closest eligible hit in one pass, then requires that object to be selectable. An
// object whose HoverTarget is disabled is skipped and does not block what lies behind it, but one
// without a HoverTarget still competes and, if nearest and not selectable, makes the pick fail.
// With hits at 12 (disabled), 35 and 20, the object at 20 is picked.
bool PointerController::Pick(engine::Vector3 screenPoint, std::int32_t layerMask) {
  const engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return false;
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const int count = engine::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(hits_), kMaxPickDistance,
                                                     layerMask);
  if (count == 0) return false;
  engine::GameObject* picked = nullptr;
  float nearest = 0.0f;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits_[static_cast<std::size_t>(i)];
    const engine::Collider* collider = hit.collider.Get();
    if (collider == nullptr) continue;
    engine::GameObject& object = collider->GetGameObject();
    if (const HoverTarget* target = object.GetComponent<HoverTarget>(); target != nullptr && !target->IsEnabled()) {
      continue;
    }
    // The null test lets the first eligible hit set nearest; against the initial 0 no positive
    // distance would ever win.
    if (picked == nullptr || hit.distance < nearest) {
      picked = &object;
      nearest = hit.distance;
    }
  }
  if (!engine::IsAlive(picked)) return false;
  SelectableTarget* selectable = picked->GetComponent<SelectableTarget>();
  if (selectable == nullptr) return false;
  SelectionSlots* slots = SelectionSlots::Instance();
  if (slots == nullptr) return false;
  slots->Set(slot, selectable);
  // HandleClicks does nothing until this is set, so presses count only after a successful pick.
  hovering_ = true;
  return true;
}

void PointerController::ApplyCursorLock() {
  engine::Cursor::SetLockState(InputMode::IsGamepadMode() ? engine::CursorLockMode::Locked
                                                          : ControlsSettingsPanel::CursorLockMode());
}

// Each consumed left press flips the latch, and only the flip to on clicks. Presses at 10.00,
// 10.10 and 10.15 s therefore click, are swallowed and click again, because the swallowed press
// has already turned the latch off.
bool PointerController::ClickPrimaryLatched() {
  if (!InputState::TryConsumeMousePress(MouseButtonId::Left, false)) return false;
  pressLatch_ = !pressLatch_;
  if (!pressLatch_) return false;  // the second press within the latch is swallowed
  ClickPrimary();
  return true;
}

void PointerController::ClickPrimary() {
  // Stamped before the slot is looked at, so the latch period runs from the press even when there
  // is nothing to click.
  lastPressTime_ = UnscaledNow();
  SelectionSlots* slots = SelectionSlots::Instance();
  if (slots == nullptr) return;
  // The slot holds a SelectableTarget, which need not be clickable; the cast gives null for an
  // empty slot or another kind of object, and the press then has no effect.
  if (auto* target = dynamic_cast<PrimaryClickTarget*>(slots->Get(slot))) target->Click();
}

// Right presses neither use the latch nor touch the press time, so they cannot swallow or delay a
// left click.
void PointerController::ClickSecondary() {
  SelectionSlots* slots = SelectionSlots::Instance();
  if (slots == nullptr) return;
  if (auto* target = dynamic_cast<SecondaryClickTarget*>(slots->Get(slot))) target->Click();
}

void PointerController::Reset() { Query() = UiQuery{}; }

void PointerController::Start() { Init(); }

void PointerController::Init() {
  camera_ = engine::Camera::Main();
  UiQuery& query = Query();
  if (!query.created) {
    query.created = true;
    query.results.reserve(16);
  }
}

void PointerController::OnEnable() {
  const int layer = engine::Layers::NameToLayer(kPointerLayerName);
  // An unknown layer name gives a negative index, which must not be shifted; the mask is then 0
  // and selects no layer. Layer 8 would give 1 << 8 = 256.
  layerMask_ = layer >= 0 ? (1 << layer) : 0;
  InputMode::ModeChanged().Add(engine::Delegate<void()>::Member<&PointerController::ApplyCursorLock>(this));
}

void PointerController::OnDisable() {
  // The delegate holds a plain pointer to this controller, so it has to be removed with the same
  // member and object that OnEnable added.
  InputMode::ModeChanged().Remove(engine::Delegate<void()>::Member<&PointerController::ApplyCursorLock>(this));
}

// Picks before handling clicks, so a press goes to the object under the pointer in this frame.
// When picking is skipped, the hover flag and the slot keep their last state.
void PointerController::Update() {
  if (!Usable(camera_.Get())) {
    const UiRoot* root = UiRoot::Instance();
    // The interface root's camera object is preferred; the main camera serves only when there is
    // no root or no such object.
    const engine::GameObject* view = root != nullptr ? root->CameraObject.Get() : nullptr;
    camera_ = view != nullptr ? view->GetComponent<engine::Camera>() : engine::Camera::Main();
  }
  if (WasMouseUsed() || InputContextStack::GetCurrent() == InputContext::Gameplay) PickUnderPointer();
  HandleClicks();
}

// Ends either with a successful Pick or with ClearHover, except when the camera or the virtual
// pointer is missing, where the old hover stays. Mouse movement outside gameplay reaches the
// ClearHover at the end, since both picking branches need gameplay.
void PointerController::PickUnderPointer() {
  if (camera_.Get() == nullptr) camera_ = engine::Camera::Main();
  if (camera_.Get() == nullptr) return;
  if (VirtualPointerInput::Instance() == nullptr) return;
  if (IsPointerOverUi()) {
    ClearHover();
    return;
  }
  if (!InputMode::IsGamepadMode() && InputContextStack::GetCurrent() == InputContext::Gameplay) {
    if (const SoftwareCursor* cursor = SoftwareCursor::Instance()) {
      if (Pick(cursor->GetPosition(), layerMask_)) return;
    }
  }
  if (InputMode::IsGamepadMode() && InputContextStack::IsGameplayOnTop()) {
    // The middle of the screen in pixels: 1920 by 1080 gives (960, 540).
    const engine::Vector3 centre{static_cast<float>(engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
    if (Pick(centre, layerMask_)) return;
  }
  ClearHover();
}

void PointerController::ClearHover() {
  // Dropped before the slot is examined, so clicks stop even if a locked slot keeps its object.
  hovering_ = false;
  SelectionSlots* slots = SelectionSlots::Instance();
  if (slots != nullptr && slots->Get(slot) != nullptr) slots->Clear(slot);
}

void PointerController::HandleClicks() {
  if (!hovering_) return;
  // SlotOptionCycler marks Enter used after a confirm; stopping here keeps a mouse press from
  // clicking the same object again right after it.
  if (KeyBindings::WasKeyUsedRecently(InputKey::Enter)) return;
  ClickPrimaryLatched();
  if (InputState::WasMousePressed(MouseButtonId::Right)) ClickSecondary();
  if (pressLatch_ && UnscaledNow() - lastPressTime_ > kPressLatchSeconds) pressLatch_ = false;
}

}  // namespace gamecore
