// Small shared maths: counting, a curve point, rounding to steps, approximate float tests and
// a hue change. All in 32-bit floats unless named Double.
//
// The vector and colour routines work on any type with float members x, y, z (points) or
// r, g, b, a (colours), so they take the engine's maths types as they are.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace gamecore {

template <class V>
concept PointLike = requires(V v) {
  { v.x } -> std::convertible_to<float>;
  { v.y } -> std::convertible_to<float>;
  { v.z } -> std::convertible_to<float>;
};

template <class C>
concept ColourLike = requires(C c) {
  { c.r } -> std::convertible_to<float>;
  { c.g } -> std::convertible_to<float>;
  { c.b } -> std::convertible_to<float>;
  { c.a } -> std::convertible_to<float>;
};

class MathHelpers {
 public:
  // C(n, k): r = r * c / i for i = 1 .. min(k, n - k), exact at each step; 1 when that is < 1.
  static std::int64_t Binomial(std::int32_t n, std::int32_t k);

  // t^2 (p0 - 2 p1 + p2) + t (2 p1 - 2 p0) + p0, per component.
  template <PointLike V>
  static V QuadraticBezier(float t, const V& p0, const V& p1, const V& p2) {
    const float t2 = std::pow(t, 2.0f);
    V result = p0;
    result.x = Bezier(t, t2, p0.x, p1.x, p2.x);
    result.y = Bezier(t, t2, p0.y, p1.y, p2.y);
    result.z = Bezier(t, t2, p0.z, p1.z, p2.z);
    return result;
  }

  // truncate(steps x x + 0.5) / steps: truncation toward zero, so negatives round differently.
  static float RoundToStep(float x, float steps);
  static double RoundToStepDouble(double x, double steps);

  // 0 -> 1, 1 -> 2, 2 -> 3, anything else -> 0.
  static std::int32_t MapKind(std::int32_t k);
  static bool IsKindOneOrThree(std::int32_t k);

  // The colour with hue degrees / 360, keeping saturation and value (values above 1 are not
  // clamped); alpha becomes 1.
  template <ColourLike C>
  static C WithHue(const C& colour, std::int32_t degrees) {
    float h;
    float s;
    float v;
    RgbToHsv(colour.r, colour.g, colour.b, h, s, v);
    float r;
    float g;
    float b;
    HsvToRgb(static_cast<float>(degrees) / 360.0f, s, v, r, g, b);
    C result = colour;
    result.r = r;
    result.g = g;
    result.b = b;
    result.a = 1.0f;
    return result;
  }

  // |b - a| < max(0.000001 x max(|a|, |b|), 8 x the smallest positive float).
  static bool Approximately(float a, float b);
  static bool IsZero(float x) { return Approximately(x, 0.0f); }
  static bool IsNonZero(float x) { return !IsZero(x); }
  static bool IsPositive(float x) { return x > 0.0f && !IsZero(x); }
  static bool IsNegative(float x) { return x < 0.0f && !IsZero(x); }
  // tolerance > |b - a|.
  static bool IsWithin(float a, float b, float tolerance);

  // Hue, saturation and value in [0, 1] of an RGB colour, and back (no clamping).
  static void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);
  static void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);

 private:
  static float Bezier(float t, float t2, float p0, float p1, float p2) {
    return t2 * (p0 - 2.0f * p1 + p2) + t * (2.0f * p1 - 2.0f * p0) + p0;
  }
};

}  // namespace gamecore
