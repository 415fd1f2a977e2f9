// GameClock: the game-speed clock of the simulation. Gameplay timing multiplies the engine
// frame delta by its multiplier; interface, camera and fades use unscaled engine time.
//
// Paused and stopped differ: IsStopped looks only at the multiplier, while the paused flag
// records that Pause owns the stop (and Resume restores the multiplier Pause remembered).
// Main thread only.
#pragma once

#include "engine/events/event.h"

namespace gamecore {

class GameClock {
 public:
  // The speed values: stopped 0, normal (4.0 by default) and double (2 x normal).
  static constexpr float kDefaultNormalSpeed = 4.0f;

  // Creates the state on first use; every operation calls it, so callers need not.
  static void StaticInit();

  static float GetSpeed();
  // Stores the multiplier only: no paused-flag handling, no event.
  static void SetSpeedValue(float multiplier);
  static float ScaledDelta();
  static float GetGameTime();
  // Approximate equality of the multiplier and x (the engine's float comparison).
  static bool IsSpeed(float x);
  static bool IsStopped();
  static bool IsNormalSpeed();
  static bool IsDoubleSpeed();
  static bool IsPaused();
  static float NormalSpeed();
  // Only the developer console changes the normal speed at run time.
  static void SetNormalSpeedValue(float normalSpeed);

  static void SetSpeed(float x);
  // SetSpeed with the normal speed.
  static void SetNormalSpeed();
  static void SetDoubleSpeed();
  static void Pause();
  static void Resume();
  // The per-frame step; called only by the frame driver.
  static void Tick();

  // Raised after every speed change made through SetSpeed or SetDoubleSpeed.
  static engine::Event<>& SpeedChanged();

  // Back to the start-up state (tests; the game never resets the clock).
  static void Reset();
};

}  // namespace gamecore
