// CameraRig: moves the level's camera over the hex board. It keeps a Pivot moved by pans
// (keys, left stick, screen edges, middle-button drag) and zoom steps, keeps pans over the
// board with a ray test, and each frame stands its Rig transform at the pivot raised by the
// ground under it. Focus moves save the pose, suspend the rig's own control and fly it to a
// point and back; an orbit circles a target; the viewport query places world points in the
// view. All timing is unscaled except the orbit (scaled game time). Main thread only.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/coro/coroutine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace gamecore {

class CameraRig : public engine::Component {
 public:
  static constexpr int kMaxZoomStep = 110;
  static constexpr int kVolumeRefreshFrames = 30;

  int PlayerIndex = 0;
  // The object whose transform the rig moves and turns (RigTransform).
  engine::Ref<engine::GameObject> Rig;
  int ZoomStep = 90;
  engine::Vector3 LastPointer;
  engine::Vector3 StartPivot{0.0f, 200.0f, -286.0f};
  engine::Quaternion StartRotation = engine::Quaternion::Euler(50.0f, 0.0f, 0.0f);
  engine::Vector3 Pivot;
  engine::Ref<engine::Camera> Camera;
  bool FreeMode = false;
  float StickZoomAccumulator = 0.0f;
  engine::Vector3 SavedPosition;
  engine::Quaternion SavedRotation = engine::Quaternion::Identity();
  float SavedFieldOfView = 60.0f;
  int SavedZoomStep = 0;
  float HoldStartTime = 0.0f;
  bool HoldingLeft = false, HoldingRight = false, HoldingForward = false, HoldingBack = false;
  bool Moving = false;
  int VolumeRefreshFrames = 0;
  engine::CoroutineHandle ActiveMove;
  bool DeferredReset = false;
  bool Orbiting = false;
  engine::Vector3 OrbitTarget, OrbitOffset;
  float OrbitRadius = 0.0f;

  // The rig that woke last, or null; callers test it first.
  static CameraRig* Instance();
  // While set the four pans do nothing; the rig clears it once the left stick is back.
  static bool& PanLocked();

  bool IsSuspended() const { return Suspended; }
  void SetSuspended(bool suspended) { Suspended = suspended; }

  void ResetView();
  void PanLeft(float amount);
  void PanRight(float amount);
  void PanForward(float amount, bool skipBounds);
  void PanBack(float amount, bool skipBounds);
  void PanByVector(engine::Vector2 v);
  float PanSpeed(float amount) const;
  bool IsPanAllowed(engine::Vector3 candidate);
  void Zoom(int steps);
  void DragPan();
  void MoveUp();
  void MoveDown();
  void FreePitchNegative();
  void FreePitchPositive();
  void FreeYawPositive();
  void FreeYawNegative();
  // (0, ground height under Rig's (x, 0, z), 0): no ground below answers 0, so the rig then
  // stands at the pivot instead of climbing by its own height every frame.
  engine::Vector3 GroundOffset() const;
  static engine::Vector3 GroundOffsetAt(engine::Vector3 point);
  engine::Transform* FindResetAnchor() const;
  static engine::Transform* FirstLevelZeroBoostBuilding();

  // Focus moves, orbit and the viewport query.
  void SavePose();
  void FocusOn(engine::Vector3 point, bool animate, float distance, bool returnAfter = false, float holdSeconds = 0.0f,
               bool animateReturn = false);
  void EndFocus(bool animate);
  void SetPose(engine::Vector3 position, engine::Vector3 lookTarget);
  void StartOrbit(engine::Vector3 target, float height, float radius);
  void UpdateOrbit();
  engine::Vector2 ViewportPosition(engine::Vector3 point) const;

  engine::Transform& RigTransform() const;

  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Coroutine MoveRoutine(engine::Vector3 targetPosition, engine::Vector3 targetAngles, bool returnAfter,
                                float holdSeconds, bool animateReturn);
  engine::Camera* OwnCamera() const;
  void FreeTurn(engine::Vector3 axis, float sign);

  bool Suspended = false;
  bool Claimed = false;
  std::array<engine::RaycastHit, 1> HitBuffer{};
};

}  // namespace gamecore
