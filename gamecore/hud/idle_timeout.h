// IdleTimeout: the title menu's attract mode. After ten seconds of unscaled time without input
// (while no level is loaded and the overlay is down) it loads the demo level into the level
// store's scratch slot, hides the title menu and lets the demo's timeline drive the camera; the
// next input unloads the demo and brings the menu back.
//
// One state drives it: Counting -> Entering -> Demo -> Leaving -> Counting. Input while the
// demo scenes are still loading is remembered and leaves once both are in; input while leaving
// is ignored, so each demo scene is unloaded exactly once. The level store's current index is
// put back when the leave ends (the demo's record stays in the scratch slot).
//
// The countdown runs only while the component's object is active; it deactivates that object
// when it wakes, and the scene set-up activates it again.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/coroutine.h"

namespace gamecore {

class IdleTimeout : public engine::Component {
 public:
  enum class Phase { Counting, Entering, Demo, Leaving };

  // Seconds left before the demo starts.
  float countdown = 0.0f;
  // On from the enter routine's first step until the end of the leave routine.
  bool idleModeActive = false;

  static IdleTimeout* Instance() { return engine::SceneInstance<IdleTimeout>::Get(); }
  // False without an instance.
  static bool IsIdleModeActive();

  // Starts the enter routine; only from Counting.
  void EnterIdleMode();
  // Starts the leave routine from Demo; while entering, the leave follows once both scenes are in.
  void LeaveIdleMode();

  Phase CurrentPhase() const { return phase_; }

  static void Reset() { engine::SceneInstance<IdleTimeout>::Reset(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { engine::SceneInstance<IdleTimeout>::Release(this); }

 private:
  engine::Coroutine IdleDemoEnterRoutine();
  engine::Coroutine IdleDemoLeaveRoutine();

  Phase phase_ = Phase::Counting;
  bool leaveRequested_ = false;
  // The level store's current index from before the demo took the scratch slot; -1 when none.
  std::int32_t savedLevelIndex_ = -1;
};

}  // namespace gamecore
