// Frame time, sampled once at the start of each frame from the delta the host supplies.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/math/vector3.h"

namespace engine {

class Time {
 public:
  // time scale x min(unscaled delta, maximum delta).
  static float DeltaTime();
  // The host's delta, never capped.
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are refused
  // The step the physics step stands for (0.02 s unless changed); it runs once a frame.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // values not above 0 are refused
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Sums of the deltas since start-up.
  static double ScaledTime();
  static double UnscaledTime();
  // Seconds the host says have passed since start-up (the unscaled sum unless it says more).
  static double RealtimeSinceStartup();
  // Frames begun since start-up; 1 during the first frame.
  static std::int64_t FrameCount();
  static std::chrono::system_clock::time_point UtcNow();
  static std::chrono::system_clock::time_point LocalNow();

  // Host side: begins a frame.
  static void BeginFrame(double unscaledDelta);
  static void SetClock(std::function<std::chrono::system_clock::time_point()> utcClock,
                       std::chrono::seconds localOffset);
  static void Reset();
};

// The engine's own random source, kept apart from the game's generators. Main thread only.
class Random {
 public:
  static void InitState(std::int32_t seed);
  // From min up to but not including max; min when max <= min.
  static int Range(int min, int max);
  // From min to max, both included.
  static float Range(float min, float max);
  // In [0, 1], both included.
  static float Value();
  // A point on the sphere of radius 1 around the origin, spread evenly.
  static Vector3 OnUnitSphere();
  // The generator's four state words, for a state digest; reading changes nothing.
  static std::array<std::uint32_t, 4> State();
  static void Reset();
};

}  // namespace engine
