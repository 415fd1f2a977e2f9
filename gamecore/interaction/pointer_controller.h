// PointerController: points at things in the 3D scene. Each frame while gameplay reads input
// (or the mouse was used) it casts a ray from its camera through the software cursor (the
// screen centre in gamepad mode), picks the nearest hit that accepts hovering and puts it into
// its selection slot; it turns left and right presses into clicks on the slot's object (a
// second left press within 0.2 s is swallowed, and presses are ignored for 0.1 s after Enter
// was used), answers whether the pointer is over the interface, and keeps the cursor lock in
// step with the input mode. Picking allocates nothing per frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace gamecore {

class PointerController : public engine::Component {
 public:
  static constexpr std::size_t kHitBufferSize = 10;
  static constexpr float kMaxPickDistance = 3000.0f;
  // A second left press within this many unscaled seconds is swallowed.
  static constexpr float kPressLatchSeconds = 0.2f;

  std::int32_t slot = 0;  // the selection slot it writes

  // True when the software cursor shows a pointer and some UI element lies under it.
  static bool IsPointerOverUi();
  // Casts at the screen point; true when an eligible object was handed to the slot (also when
  // the slot is locked and kept its object).
  bool Pick(engine::Vector3 screenPoint, std::int32_t layerMask);
  // Locked in gamepad mode, else the controls' lock mode.
  void ApplyCursorLock();
  // The left-press step of the click handling; true when it clicked (the latch was off).
  bool ClickPrimaryLatched();
  // Stamps the press time and clicks the slot's object when it is a primary click target.
  void ClickPrimary();
  // Clicks the slot's object when it is a secondary click target.
  void ClickSecondary();

  bool IsHovering() const { return hovering_; }
  std::int32_t LayerMask() const { return layerMask_; }
  engine::Camera* GetCamera() const { return camera_.Get(); }

  static void Reset();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Init();
  void PickUnderPointer();
  void ClearHover();
  void HandleClicks();

  std::int32_t layerMask_ = 0;
  bool hovering_ = false;
  bool pressLatch_ = false;
  float lastPressTime_ = 0.0f;  // unscaled time of the last accepted primary press
  std::array<engine::RaycastHit, kHitBufferSize> hits_{};
  engine::Ref<engine::Camera> camera_;
};

}  // namespace gamecore
