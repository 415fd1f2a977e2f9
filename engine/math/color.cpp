// Colour conversions.
#include "engine/math/color.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// Converts colours between RGB, HSV and hex text, and blends them channel by channel. Hue is a
// fraction of a full turn cut into six sectors: this method picks the sector from the largest
// channel, and HSVToRGB rebuilds the channels from it. Alpha is not carried through HSV and comes
// back as 1.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
  const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == rgb.r) {
    sector = (rgb.g - rgb.b) / delta;
  } else if (max == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sector / 6.0f;
  // Red with more blue than green gives a negative sector: (1, 0, 0.5) gives -0.5, so h is -0.083
  // and wraps to about 0.917.
  if (h < 0.0f) h += 1.0f;
  // Adding 1 to a tiny negative hue can round to exactly 1, which must become 0.
  if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color result{v, v, v, 1.0f};
  if (s != 0.0f) {
    // Dropping the whole turns lets any finite hue in: -0.25 becomes 0.75, which scales to 4.5,
    // sector 4 with f at 0.5.
    const float scaled = (h - std::floor(h)) * 6.0f;
    const float sector = std::floor(scaled);
    const float f = scaled - sector;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (static_cast<int>(sector)) {
      case 0: result = {v, t, p, 1.0f}; break;
      case 1: result = {q, v, p, 1.0f}; break;
      case 2: result = {p, v, t, 1.0f}; break;
      case 3: result = {p, q, v, 1.0f}; break;
      case 4: result = {t, p, v, 1.0f}; break;
      default: result = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool Color::TryParseHtmlString(std::string_view text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha stays 1 when the text has only six digits.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const std::size_t count = (text.size() - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Written only after every digit has parsed, so a failed call leaves out unchanged.
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace engine
