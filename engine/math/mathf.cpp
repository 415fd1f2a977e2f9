// Single-precision maths helpers.
#include "engine/math/mathf.h"

#include <cmath>
#include <limits>

namespace engine {

bool Mathf::Approximately(float a, float b) {
  // The second term keeps the tolerance above zero when both inputs are zero; without it the
  // strict comparison would find 0 unequal to 0. For 1000 and 1000.0005 the first term gives about
  // 0.001, so they match.
  const float tolerance = Max(1e-6f * Max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
  return std::fabs(b - a) < tolerance;
}

float Mathf::Abs(float f) { return std::fabs(f); }

float Mathf::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Mathf::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Sin(float radians) { return std::sin(radians); }
float Mathf::Cos(float radians) { return std::cos(radians); }
float Mathf::Tan(float radians) { return std::tan(radians); }
float Mathf::Asin(float f) { return std::asin(f); }
float Mathf::Acos(float f) { return std::acos(f); }
float Mathf::Atan(float f) { return std::atan(f); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }
// The default rounding mode rounds to nearest, ties to even.
float Mathf::Round(float f) { return std::nearbyint(f); }

namespace {
// Whole floats outside the int range saturate; NaN reads as the smallest int, as the
// processor's own conversion gives it.
int SaturatingInt(float whole) {
  // Negated so that NaN, which fails every ordered comparison, returns here; casting it to int
  // would be undefined.
  if (!(whole >= -2147483648.0f)) return std::numeric_limits<int>::min();
  // The bound is 2^31 because the largest int has no exact float.
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}
}  // namespace

int Mathf::FloorToInt(float f) { return SaturatingInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturatingInt(std::ceil(f)); }
int Mathf::RoundToInt(float f) { return SaturatingInt(std::nearbyint(f)); }

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Stops overshoot: from 9 towards 10 by 3 gives 10. A negative maxDelta never passes, so the
  // value moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Floor rounds down, so negative input wraps upward: t = -1 with length 5 gives -1 + 5 = 4. The
// clamp absorbs rounding error.
float Mathf::Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  // Folds a period of twice the length: t = 7 with length 5 gives 5 - |7 - 5| = 3.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference 340 becomes -20; exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The sum isn't wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Flattens the slope at both ends; 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace engine
