// Single-precision maths helpers in the engine's conventions (angles in degrees where named,
// rounding half to even, the engine's approximate float comparison).
#pragma once

#include <limits>

namespace engine {

class Mathf {
 public:
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPi;
  // The smallest positive float (a denormal: the build never flushes denormals to zero).
  static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // |a - b| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon). False when either is NaN.
  static bool Approximately(float a, float b);

  static float Abs(float f);
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Clamp(float value, float min, float max);
  static int Clamp(int value, int min, int max);
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f);
  static float Pow(float f, float p);
  static float Sin(float radians);
  static float Cos(float radians);
  static float Tan(float radians);
  static float Asin(float f);
  static float Acos(float f);
  static float Atan(float f);
  static float Atan2(float y, float x);

  static float Floor(float f);
  static float Ceil(float f);
  // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float Round(float f);
  // Outside the int range the result saturates.
  static int FloorToInt(float f);
  static int CeilToInt(float f);
  static int RoundToInt(float f);

  // a + (b - a) * t with t clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  static float MoveTowards(float current, float target, float maxDelta);
  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference of two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  // Hermite interpolation between from and to with t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);
};

}  // namespace engine
