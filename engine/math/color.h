// RGBA colour with float channels (values above 1 allowed for bright colours) and the
// hue/saturation/value conversions.
#pragma once

#include <string_view>
#include <cstdint>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Hue in [0, 1) (fraction of a full turn, red at 0), saturation in [0, 1], value = the
  // largest channel (may exceed 1). Alpha is ignored.
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // Alpha 1. Hue wraps (1.25 is 0.25). With hdr false each channel is clamped to [0, 1];
  // otherwise a value above 1 gives channels above 1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  // Channel-wise, alpha included; t clamped to [0, 1].
  static Color Lerp(Color x, Color y, float t);
  static Color LerpUnclamped(Color x, Color y, float t);
  // An HTML colour text: "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case. False,
  // and out unchanged, for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& out);

  float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator*(float s, Color x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
  friend constexpr bool operator==(Color x, Color y) = default;
};

// A colour of four 8-bit channels, as pixels hold it.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  // Each channel clamped to [0, 1] and rounded to the nearest of 0 to 255.
  static constexpr Color32 From(Color c) {
    const auto channel = [](float v) {
      const float clamped = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
      return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  }
  friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

}  // namespace engine
