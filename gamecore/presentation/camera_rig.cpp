// The camera rig: pans, zoom, the bounds test, the per-frame control, focus moves and orbit.
#include "gamecore/presentation/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/math/mathf.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/presentation/anchor_point.h"
#include "gamecore/presentation/layer_setup.h"

namespace gamecore {
namespace {

using engine::Key;
using engine::Vector3;

// Input, pans and moves use the unscaled clock, so the camera keeps working while game time is
// slowed or stopped.
float UnscaledNow() { return static_cast<float>(engine::Time::UnscaledTime()); }
float UnscaledDelta() { return engine::Time::UnscaledDeltaTime(); }

// Key::None stands for an empty binding slot and is filtered out before the input state is asked.
bool Held(Key key) { return key != Key::None && InputState::IsKeyHeld(key); }
bool Pressed(Key key) { return key != Key::None && InputState::WasKeyPressed(key); }
bool BindingHeld(KeyBinding binding) {
  const KeyPair& keys = KeyBindings::Current(binding);
  return Held(keys[0]) || Held(keys[1]);
}
bool BindingPressed(KeyBinding binding) {
  const KeyPair& keys = KeyBindings::Current(binding);
  return Pressed(keys[0]) || Pressed(keys[1]);
}

bool& PanLockedFlag() {
  // One flag for all rigs, handed out by reference so that callers can set it through PanLocked.
  // It outlives any rig, which is why Reset clears it.
  static bool locked = false;
  return locked;
}

}  // namespace

engine::Transform& CameraRig::RigTransform() const { return Rig->GetTransform(); }

CameraRig* CameraRig::Instance() { return engine::SceneInstance<CameraRig>::Get(); }
bool& CameraRig::PanLocked() { return PanLockedFlag(); }

void CameraRig::Reset() {
  engine::SceneInstance<CameraRig>::Reset();
  PanLockedFlag() = false;
}

void CameraRig::Awake() {
  if (!Rig || !Camera) {
    engine::Debug::LogError("CameraRig: the rig transform or camera is not set; the rig stays off", this);
    // Switching the component off keeps Update from running, and with it the unchecked use of Rig
    // in RigTransform.
    SetEnabled(false);
    return;
  }
  engine::SceneInstance<CameraRig>::Claim(this);
  // Remembered so that OnDestroy releases the instance only if this rig took it; a rig that failed
  // the check above never did.
  Claimed = true;
  ResetView();
}

void CameraRig::OnDisable() { StopAllCoroutines(); }

void CameraRig::OnDestroy() {
  if (Claimed) engine::SceneInstance<CameraRig>::Release(this);
}

float CameraRig::PanSpeed(float amount) const {
  // The two keys of this binding are separate modifiers, not alternatives: neither gives 2, either
  // one alone gives 4, both give 8.
  const KeyPair& speed = KeyBindings::Current(KeyBinding::FastPan);
  float base = Held(speed[0]) ? 4.0f : 2.0f;
  if (Held(speed[1])) base *= 2.0f;
  // The speed ramps up over the first 1.5 seconds of a hold, to 4 times the amount, or to 2.5
  // times from zoom step 10 upwards. A start time in the future leaves the amount as it is.
  const float t = UnscaledNow() - HoldStartTime;
  if (t >= 0.0f) {
    const float k = ZoomStep >= 10 ? 1.5f : 3.0f;
    amount *= 1.0f + std::clamp(t / 1.5f, 0.0f, 1.0f) * k;
  }
  // The result is a distance for this frame. With amount 1, no modifier and a frame of 0.02 s it
  // is 2 units at the start of a hold and 8 at the full ramp below step 10.
  return UnscaledDelta() * base * amount * 50.0f;
}

void CameraRig::PanLeft(float amount) {
  if (PanLocked()) return;
  const float s = PanSpeed(amount);
  // Free mode moves the transform along its own axes with no bounds test. Otherwise only Pivot
  // moves, along the world axes, and Update places the rig from it at the end of the frame.
  if (FreeMode) {
    RigTransform().SetPosition(RigTransform().Position() - RigTransform().Right() * s);
    return;
  }
  const Vector3 candidate = Pivot + Vector3(-s, 0.0f, 0.0f);
  // A refused candidate is dropped whole, so the view stops at the border instead of moving part
  // of the way.
  if (IsPanAllowed(candidate)) Pivot = candidate;
}

void CameraRig::PanRight(float amount) {
  if (PanLocked()) return;
  const float s = PanSpeed(amount);
  if (FreeMode) {
    RigTransform().SetPosition(RigTransform().Position() + RigTransform().Right() * s);
    return;
  }
  const Vector3 candidate = Pivot + Vector3(s, 0.0f, 0.0f);
  if (IsPanAllowed(candidate)) Pivot = candidate;
}

void CameraRig::PanForward(float amount, bool skipBounds) {
  if (PanLocked()) return;
  const float s = PanSpeed(amount);
  if (FreeMode) {
    RigTransform().SetPosition(RigTransform().Position() + RigTransform().Forward() * s);
    return;
  }
  const Vector3 candidate = Pivot + Vector3(0.0f, 0.0f, s);
  // Zoom passes skipBounds, so that the map edge cannot hold up the pan that belongs to each zoom
  // step.
  if (skipBounds || IsPanAllowed(candidate)) Pivot = candidate;
}

void CameraRig::PanBack(float amount, bool skipBounds) {
  if (PanLocked()) return;
  const float s = PanSpeed(amount);
  if (FreeMode) {
    RigTransform().SetPosition(RigTransform().Position() - RigTransform().Forward() * s);
    return;
  }
  const Vector3 candidate = Pivot + Vector3(0.0f, 0.0f, -s);
  if (skipBounds || IsPanAllowed(candidate)) Pivot = candidate;
}

void CameraRig::PanByVector(engine::Vector2 v) {
  // The pan methods take positive amounts, hence the absolute values. Each axis is tested on its
  // own, so a diagonal vector makes two pans, and anything within 0.0001 of zero makes none.
  if (v.x < -1e-4f) PanLeft(std::fabs(v.x));
  if (v.x > 1e-4f) PanRight(v.x);
  if (v.y < -1e-4f) PanBack(std::fabs(v.y), false);
  if (v.y > 1e-4f) PanForward(v.y, false);
}

bool CameraRig::IsPanAllowed(Vector3 candidate) {
  const int layer = engine::Layers::NameToLayer(LayerSetup::kGroundLayerName);
  // A missing layer gives -1, and shifting by that is undefined, so the mask becomes 0 instead:
  // the ray then hits nothing and the pan is refused.
  const int mask = layer == -1 ? 0 : 1 << layer;
  const Vector3 direction = RigTransform().Forward().Normalized();
  if (engine::Physics::RaycastNonAlloc(engine::Ray(candidate, direction), HitBuffer, 10000.0f, mask) == 0) {
    return false;
  }
  // Copied out because the second ray below writes into the same buffer.
  const Vector3 p1 = HitBuffer[0].point;
  int column = 0;
  int row = 0;
  HexGridRegistry::WorldToCell(p1.x, p1.z, column, row);
  const MapManager* map = MapManager::Instance();
  if (map != nullptr && map->IsInside(column, row)) return true;
  // The candidate looks at ground outside the map. It is still allowed when its ground point is
  // nearer the world origin than the present one, so a view that got outside can come back: going
  // from 50 units away to 48 passes (2500 > 2304), the reverse does not.
  engine::Physics::RaycastNonAlloc(engine::Ray(RigTransform().Position(), direction), HitBuffer, 10000.0f, mask);
  const Vector3 p2 = HitBuffer[0].point;
  return p2.SqrMagnitude() > p1.SqrMagnitude();
}

void CameraRig::Zoom(int steps) {
  if (steps < 0) {
    for (int i = 0; i < -steps; ++i) {
      if (ZoomStep <= 0) break;
      // Each step moves 5 units along the view direction, and the pan that follows works against
      // the horizontal part of that move. ZoomStep alone limits the range: Zoom(-2) at step 1
      // takes one step and stops at 0.
      Pivot = Pivot - RigTransform().Forward() * 5.0f;
      PanForward(1.0f, true);
      --ZoomStep;
    }
  } else {
    for (int i = 0; i < steps; ++i) {
      if (ZoomStep >= kMaxZoomStep) break;
      Pivot = Pivot + RigTransform().Forward() * 5.0f;
      PanBack(1.0f, true);
      ++ZoomStep;
    }
  }
}

void CameraRig::DragPan() {
  const SoftwareCursor* cursor = SoftwareCursor::Instance();
  // LastPointer is stored at the end of Update, so the difference is this frame's movement.
  // Without a cursor both points are equal and nothing pans.
  const Vector3 p = cursor != nullptr ? cursor->GetPosition() : LastPointer;
  const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
  // The signs make the ground follow the pointer: dragging right pans left. Both axes are divided
  // by the height, so a drag feels the same at any resolution; 108 pixels on a 1080-pixel screen
  // give an amount of 25.
  PanByVector({(LastPointer.x - p.x) / height * 100.0f * 2.5f, (LastPointer.y - p.y) / height * 100.0f * 2.5f});
}

void CameraRig::MoveUp() {
  // Free mode only, and unlike the four pans it does not look at the pan lock.
  if (FreeMode) RigTransform().SetPosition(RigTransform().Position() + RigTransform().Up() * PanSpeed(1.0f));
}

void CameraRig::MoveDown() {
  if (FreeMode) RigTransform().SetPosition(RigTransform().Position() - RigTransform().Up() * PanSpeed(1.0f));
}

// Turns by 12.5 per second (0.25 times 50) at any frame rate; the sign picks the direction.
void CameraRig::FreeTurn(Vector3 axis, float sign) {
  // The rig's world-space axis, passed as an axis of its own space (as the engine call is made).
  RigTransform().Rotate(axis, UnscaledDelta() * 0.25f * 50.0f * sign, engine::Space::Self);
}

void CameraRig::FreePitchNegative() {
  if (FreeMode) FreeTurn(RigTransform().Right(), -1.0f);
}
void CameraRig::FreePitchPositive() {
  if (FreeMode) FreeTurn(RigTransform().Right(), 1.0f);
}
void CameraRig::FreeYawPositive() {
  if (FreeMode) FreeTurn(RigTransform().Up(), 1.0f);
}
void CameraRig::FreeYawNegative() {
  if (FreeMode) FreeTurn(RigTransform().Up(), -1.0f);
}

Vector3 CameraRig::GroundOffset() const {
  // The height is dropped before the lookup, so the offset depends only on where the rig stands
  // over the ground.
  const Vector3 at = RigTransform().Position();
  return {0.0f, LayerSetup::GroundHeightAt(Vector3(at.x, 0.0f, at.z)), 0.0f};
}

Vector3 CameraRig::GroundOffsetAt(Vector3 point) { return {0.0f, LayerSetup::GroundHeightAt(point), 0.0f}; }

engine::Transform* CameraRig::FirstLevelZeroBoostBuilding() {
  for (const engine::Ref<BoostBuilding>& building : BoostBuilding::AllBuildings()) {
    if (BoostBuilding* b = building.Get(); b != nullptr && b->level < 1) return &b->GetTransform();
  }
  return nullptr;
}

engine::Transform* CameraRig::FindResetAnchor() const {
  const std::vector<AnchorPoint*> anchors = engine::FindObjectsOfType<AnchorPoint>();
  std::vector<AnchorPoint*> active;
  for (AnchorPoint* anchor : anchors) {
    if (anchor->IsActiveAndEnabled()) active.push_back(anchor);
  }
  if (active.empty()) return nullptr;
  const engine::Transform* r = FirstLevelZeroBoostBuilding();
  // With no building below level 1 there is nothing to measure from, so the first active anchor is
  // taken.
  if (r == nullptr) return &active.front()->GetTransform();
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (AnchorPoint* anchor : active) {
    const float d = (anchor->GetTransform().Position() - r->Position()).SqrMagnitude();
    // Squared distances are enough for comparing, and the strict test keeps the earlier anchor on
    // a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = &anchor->GetTransform();
    }
  }
  return best;
}

void CameraRig::ResetView() {
  Pivot = StartPivot;
  RigTransform().SetPosition(StartPivot + GroundOffset());
  // The rotation has to be restored before the zoom below, which moves Pivot along the rig's
  // forward direction.
  RigTransform().SetRotation(StartRotation);
  // Starts at 90 and zooms out by 20, so a reset ends at step 70 with Pivot pulled back to match.
  ZoomStep = 90;
  LastPointer = Vector3();
  Zoom(-20);
  if (const engine::Transform* anchor = FindResetAnchor()) {
    const Vector3 q = anchor->Position();
    // The anchor's x and y are added to what the zoom left in Pivot, while z is computed afresh
    // from StartPivot, which drops the zoom's shift on that axis.
    Pivot.x += q.x;
    Pivot.y += q.y;
    Pivot.z = StartPivot.z + q.z;
  }
  // During a focus, EndFocus will put the saved pose back over this reset, so it is noted and done
  // again afterwards.
  if (Suspended) DeferredReset = true;
}

void CameraRig::Update() {
  if (engine::Time::FrameCount() < 3) return;
  // Runs ahead of the returns below, so the refresh count advances even while the rig is suspended
  // or another input context is on top.
  if (VolumeRefreshFrames < kVolumeRefreshFrames) {
    ++VolumeRefreshFrames;
    if (engine::Camera* camera = Camera.Get()) camera->UpdateVolumeStack();
  }
  // Placed before the suspended test because an orbit normally runs on a suspended rig.
  UpdateOrbit();
  if (Suspended) return;
  // Player control needs context 1 on top; a dialog that pushes its own context freezes the camera
  // until it pops it.
  if (InputContextStack::GetCurrent() != 1) return;

  const InputPlayer player = static_cast<InputPlayer>(PlayerIndex);
  if (Held(Key::LeftCtrl) && InputState::WasKeyReleased(Key::F9)) {
    const bool wasOn = FreeMode;
    FreeMode = !FreeMode;
    // Free mode moved the transform without touching Pivot, so leaving it starts again from the
    // reset view.
    if (wasOn) ResetView();
  }
  const double vertical = InputState::GetStickAxis(player, StickAxis::LeftVertical);
  const double horizontal = InputState::GetStickAxis(player, StickAxis::LeftHorizontal);
  // The lock lasts until the stick's vertical axis is back near its centre, so a push that was
  // under way when the lock was set does not pan. With the stick at rest it goes at once.
  if (PanLocked() && std::fabs(vertical) < 0.2) PanLocked() = false;

  const bool gamepad = InputMode::IsGamepadMode();
  // A hold starts on a key press, or in gamepad mode when the stick passes 0.2, and ends only when
  // the stick is back inside and no bound key is down. Letting go of one device therefore does not
  // end a hold kept up by the other.
  auto flag = [&](bool& holding, KeyBinding binding, bool beyond, bool inside) {
    if (BindingPressed(binding) || (beyond && gamepad && !holding)) {
      holding = true;
    } else if (inside && !BindingHeld(binding)) {
      holding = false;
    }
  };
  flag(HoldingForward, KeyBinding::PanForward, vertical > 0.2, vertical < 0.2);
  flag(HoldingBack, KeyBinding::PanBack, vertical < -0.2, vertical > -0.2);
  flag(HoldingLeft, KeyBinding::PanLeft, horizontal < -0.2, horizontal > -0.2);
  flag(HoldingRight, KeyBinding::PanRight, horizontal > 0.2, horizontal < 0.2);
  const bool any = HoldingForward || HoldingBack || HoldingLeft || HoldingRight;
  // The ramp clock starts only on the change from no direction to some direction, so adding or
  // swapping directions during a hold keeps the speed already reached.
  if (any != Moving) {
    if (any) HoldStartTime = UnscaledNow();
    Moving = any;
  }

  // The keyboard belongs to the first player; rigs with another index are moved by their stick
  // alone.
  if (PlayerIndex == 0) {
    if (BindingHeld(KeyBinding::PanForward)) PanForward(1.0f, false);
    if (BindingHeld(KeyBinding::PanBack)) PanBack(1.0f, false);
    if (BindingHeld(KeyBinding::PanLeft)) PanLeft(1.0f);
    if (BindingHeld(KeyBinding::PanRight)) PanRight(1.0f);
  }
  if (gamepad) {
    const float v = static_cast<float>(vertical);
    const float h = static_cast<float>(horizontal);
    // Stick pans grow with the deflection, up to 4 times the amount a key gives.
    if (vertical > 0.2) PanForward(std::fabs(v) * 4.0f, false);
    if (vertical < -0.2) PanBack(std::fabs(v) * 4.0f, false);
    if (horizontal < -0.2) PanLeft(std::fabs(h) * 4.0f);
    if (horizontal > 0.2) PanRight(std::fabs(h) * 4.0f);
  }
  if (FreeMode) {
    if (Held(Key::LeftCtrl)) MoveUp();
    if (Held(Key::LeftAlt)) MoveDown();
    if (Held(Key::PageUp)) FreePitchNegative();
    if (Held(Key::PageDown)) FreePitchPositive();
    if (Held(Key::Insert)) FreeYawPositive();
    if (Held(Key::Delete)) FreeYawNegative();
  }
  const bool middle = InputState::IsMouseHeld(MouseButtonId::Middle);
  const bool right = InputState::IsMouseHeld(MouseButtonId::Right);
  if (gamepad || PlayerIndex != 0) {
    const float v = InputState::GetStickAxis(player, StickAxis::RightVertical);
    if (std::fabs(v) > 0.4f) {
      // Gathers fractions of a step, since Zoom takes whole ones. Full deflection for a frame of
      // 0.016 s adds 1.6: one step is taken and 0.6 carries over to the next frame.
      StickZoomAccumulator += UnscaledDelta() * v * 100.0f;
      while (StickZoomAccumulator >= 1.0f) {
        StickZoomAccumulator -= 1.0f;
        Zoom(1);
      }
      while (StickZoomAccumulator <= -1.0f) {
        StickZoomAccumulator += 1.0f;
        Zoom(-1);
      }
    } else {
      // Back inside the dead zone the remainder is dropped, so the next push starts from nothing.
      StickZoomAccumulator = 0.0f;
    }
  } else {
    const SoftwareCursor* cursor = SoftwareCursor::Instance();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The edge band is 25 pixels on a 1920 by 1080 screen and scales with it, for example to 50
    // pixels at a width of 3840.
    const float bx = width * 25.0f / 1920.0f;
    const float by = height * 25.0f / 1080.0f;
    // Edge panning pauses while the right button is held, which is also what lets the wheel zoom.
    if (cursor != nullptr && !right) {
      const Vector3 p = cursor->GetPosition();
      // A pointer outside the window pans nothing; without this test it would count as beyond an
      // edge.
      if (p.x >= 0.0f && p.x < width && p.y >= 0.0f && p.y < height) {
        if (p.x < bx) PanLeft(2.0f);
        if (p.x > width - bx) PanRight(2.0f);
        if (p.y < by) PanBack(2.0f, false);
        if (p.y > height - by) PanForward(2.0f, false);
      }
    }
    if (middle) DragPan();
    const int steps = KeyBindings::GetScrollSteps();
    // One wheel step is ten zoom steps, against two per frame for a held key.
    if (steps != 0 && right) Zoom(steps * 10);
    if (BindingHeld(KeyBinding::ZoomIn)) Zoom(2);
    if (BindingHeld(KeyBinding::ZoomOut)) Zoom(-2);
  }
  if (BindingPressed(KeyBinding::ResetView)) ResetView();
  // Applied after all input, so the frame's pans and zooms show together. Skipped in free mode,
  // where it would undo the direct moves.
  if (!FreeMode) RigTransform().SetPosition(Pivot + GroundOffset());
  if (const SoftwareCursor* cursor = SoftwareCursor::Instance()) LastPointer = cursor->GetPosition();
}

// The camera on this component's own object, looked up separately from the Camera reference; its
// field of view is what gets saved and restored.
engine::Camera* CameraRig::OwnCamera() const { return GetComponent<engine::Camera>(); }

void CameraRig::SavePose() {
  // Cleared even when already suspended, or the next UpdateOrbit would overwrite the new pose.
  Orbiting = false;
  // A second focus during a first one keeps the pose already saved, so EndFocus goes back to the
  // player's view and not to the first focus.
  if (Suspended) return;
  SavedPosition = RigTransform().Position();
  SavedRotation = RigTransform().Rotation();
  engine::Camera* own = OwnCamera();
  if (own == nullptr) throw engine::MissingReferenceError("CameraRig: no camera on the rig's object");
  SavedFieldOfView = own->fieldOfView;
  SavedZoomStep = ZoomStep;
  // Set last, so the exception above leaves the rig under the player's control.
  Suspended = true;
}

void CameraRig::FocusOn(Vector3 point, bool animate, float distance, bool returnAfter, float holdSeconds,
                        bool animateReturn) {
  SavePose();
  point.y = 0.0f;
  // Backs off from the ground point along the present view direction, which centres the point
  // without turning the camera.
  const Vector3 destination = point - RigTransform().Forward() * distance;
  if (!animate) {
    // The instant form ignores the return and hold arguments: the rig stays suspended until
    // EndFocus is called.
    RigTransform().SetPosition(destination);
    return;
  }
  if (ActiveMove.IsRunning()) StopCoroutine(ActiveMove);
  ActiveMove = StartCoroutine(MoveRoutine(destination, RigTransform().EulerAngles(), returnAfter, holdSeconds, animateReturn));
}

void CameraRig::EndFocus(bool animate) {
  if (!Suspended) return;
  Orbiting = false;
  if (!animate) {
    RigTransform().SetPositionAndRotation(SavedPosition, SavedRotation);
    engine::Camera* own = OwnCamera();
    if (own == nullptr) throw engine::MissingReferenceError("CameraRig: no camera on the rig's object");
    own->fieldOfView = SavedFieldOfView;
    // Brings the step count back through Zoom so that Pivot moves with it: saved 70 and now 50
    // gives Zoom(20). It needs the rotation restored above.
    Zoom(SavedZoomStep - ZoomStep);
    Suspended = false;
    // Comes after Suspended is cleared; otherwise ResetView would only set the flag again.
    if (DeferredReset) {
      DeferredReset = false;
      ResetView();
    }
    return;
  }
  if (ActiveMove.IsRunning()) StopCoroutine(ActiveMove);
  // Passing true with no hold makes the routine finish by calling EndFocus(false), which restores
  // the field of view and zoom and ends the suspension.
  ActiveMove = StartCoroutine(MoveRoutine(SavedPosition, SavedRotation.EulerAngles(), true, 0.0f, false));
}

engine::Coroutine CameraRig::MoveRoutine(Vector3 targetPosition, Vector3 targetAngles, bool returnAfter,
                                         float holdSeconds, bool animateReturn) {
  // Every animated move lasts one second of unscaled time, whatever the distance.
  float remaining = 1.0f;
  const Vector3 startPosition = RigTransform().Position();
  const engine::Quaternion startRotation = RigTransform().Rotation();
  Vector3 direction = Vector3::Forward();
  float distance = 0.0f;
  const Vector3 d = targetPosition - startPosition;
  // Closer than about 0.32 units the animation is skipped, which also avoids normalising a vector
  // of almost no length.
  if (d.SqrMagnitude() < 0.1f) {
    remaining = 0.0f;
  } else {
    direction = d.Normalized();
    distance = d.Magnitude();
  }
  const engine::Quaternion targetRotation = engine::Quaternion::Euler(targetAngles);
  while (remaining > 0.0f) {
    co_await engine::NextFrame();
    remaining -= UnscaledDelta();
    const float t = std::clamp(1.0f - remaining, 0.0f, 1.0f);
    RigTransform().SetRotation(engine::Quaternion::Lerp(startRotation, targetRotation, t));
    // This fraction is not clamped and can pass the target on the last frame: 0.01 s left and a
    // frame of 0.03 s give 1.02. The exact pose is set right after the loop, with no wait in
    // between.
    RigTransform().SetPosition(startPosition + direction * ((1.0f - remaining) * distance));
  }
  RigTransform().SetPositionAndRotation(targetPosition, targetRotation);
  // Cleared before EndFocus is called, since an animated return would otherwise find this routine
  // still running and stop it from within itself.
  ActiveMove = {};
  if (!returnAfter) co_return;
  while (holdSeconds > 0.0f) {
    co_await engine::NextFrame();
    holdSeconds -= UnscaledDelta();
  }
  EndFocus(animateReturn);
}

void CameraRig::SetPose(Vector3 position, Vector3 lookTarget) {
  // Suspends the rig, so the pose holds until EndFocus.
  SavePose();
  RigTransform().SetPosition(position);
  RigTransform().LookAt(lookTarget, Vector3::Up());
}

void CameraRig::StartOrbit(Vector3 target, float height, float radius) {
  // Does not suspend the rig: while it is under player control, Update puts the position back to
  // Pivot. Call SetPose first and this second, because saving the pose switches orbiting off.
  Orbiting = true;
  OrbitOffset = Vector3(0.0f, height, 0.0f);
  OrbitTarget = target;
  OrbitRadius = radius;
  UpdateOrbit();
}

void CameraRig::UpdateOrbit() {
  if (!Orbiting) return;
  const double time = engine::Time::ScaledTime();
  // One turn takes 30 seconds of scaled time, so the orbit stands still when game time does. The
  // remainder is taken in double before narrowing, which keeps the angle smooth late in a long
  // session. At 37.5 s it is a quarter turn, which puts the camera at -z from the target.
  const float theta = static_cast<float>(2.0 * 3.14159265358979323846 * std::fmod(time, 30.0) / 30.0);
  const Vector3 position = OrbitTarget + OrbitOffset +
                           Vector3(OrbitRadius * std::cos(theta), 0.0f, -OrbitRadius * std::sin(theta));
  RigTransform().SetPosition(position);
  // Looks at a point half the orbit height above the target, so the camera tilts down less steeply
  // than if it faced the target itself.
  RigTransform().SetRotation(engine::Quaternion::LookRotation((OrbitTarget + OrbitOffset * 0.5f) - position, Vector3::Up()));
}

engine::Vector2 CameraRig::ViewportPosition(Vector3 point) const {
  const engine::Camera* camera = Camera.Get();
  if (camera == nullptr) return {0.0f, 0.0f};
  const Vector3 v = camera->WorldToViewportPoint(point);
  if (v.z >= 0.0f) return {v.x, v.y};
  // Behind the camera the projection is flipped. An on-screen x is mirrored, 0.3 becoming 0.7, and
  // an off-screen one is divided by the negative depth, which changes its sign: 3 at depth -2
  // becomes -1.5. An on-screen y is kept as it is.
  const float x = (v.x < 0.0f || v.x > 1.0f) ? v.x / v.z : 1.0f - v.x;
  const float y = (v.y < 0.0f || v.y > 1.0f) ? v.y / v.z : v.y;
  return {x, y};
}

}  // namespace gamecore
