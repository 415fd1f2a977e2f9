// The shared maths helpers.
#include "gamecore/foundation/math_helpers.h"

#include <algorithm>

namespace gamecore {

// Gives pure static helpers that share no state and need no call order. The colour pair works in
// sixths of the hue circle: RgbToHsv picks a sector from the dominant component, and HsvToRgb
// splits the hue back into sector and fraction. WithHue in the header chains the two, swapping
// only the hue between them.
std::int64_t MathHelpers::Binomial(std::int32_t n, std::int32_t k) {
  std::int64_t r = 1;
  std::int64_t c = n;
  const std::int32_t steps = std::min(k, n - k);
  for (std::int32_t i = 1; i <= steps; ++i) {
    // Multiplying before dividing keeps the division exact: C(5, 2) goes 1 * 5 / 1 = 5, then 5 * 4
    // / 2 = 10. The product must fit 64 bits before the division.
    r = r * c / i;
    --c;
  }
  return r;
}

// With steps 4, 0.3 gives trunc(1.7) / 4 = 0.25, while -0.3 gives trunc(-0.7) / 4 = 0.
float MathHelpers::RoundToStep(float x, float steps) { return std::trunc(steps * x + 0.5f) / steps; }

double MathHelpers::RoundToStepDouble(double x, double steps) { return std::trunc(steps * x + 0.5) / steps; }

std::int32_t MathHelpers::MapKind(std::int32_t k) {
  switch (k) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}

bool MathHelpers::IsKindOneOrThree(std::int32_t k) { return k == 1 || k == 3; }

bool MathHelpers::Approximately(float a, float b) {
  const float epsilon = std::numeric_limits<float>::denorm_min();
  // The second bound stays above zero, so the strict comparison still accepts 0 against 0.
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), epsilon * 8.0f);
}

bool MathHelpers::IsWithin(float a, float b, float tolerance) { return tolerance > std::fabs(b - a); }

void MathHelpers::RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
  // The largest component decides the hue sector: red 0, green 2, blue 4 (in sixths).
  float offset;
  float dominant;
  float c1;
  float c2;
  if (b > g && b > r) {
    offset = 4.0f, dominant = b, c1 = r, c2 = g;
  } else if (g > r) {
    offset = 2.0f, dominant = g, c1 = b, c2 = r;
  } else {
    offset = 0.0f, dominant = r, c1 = g, c2 = b;
  }
  v = dominant;
  if (v == 0.0f) {
    h = s = 0.0f;
    return;
  }
  const float smallest = std::min(c1, c2);
  const float diff = v - smallest;
  if (diff != 0.0f) {
    s = diff / v;
    h = offset + (c1 - c2) / diff;
  } else {
    s = 0.0f;
    h = offset + (c1 - c2);
  }
  h /= 6.0f;
  // Magenta (1, 0, 1) takes the red branch and gets -1 / 6, which wraps to 5 / 6.
  if (h < 0.0f) h += 1.0f;
}

void MathHelpers::HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
  if (s == 0.0f) {
    r = g = b = v;
    return;
  }
  if (v == 0.0f) {
    r = g = b = 0.0f;
    return;
  }
  const float sector = h * 6.0f;
  const int index = static_cast<int>(std::floor(sector));
  const float f = sector - static_cast<float>(index);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (index) {
    // Hue 1 gives index 6 with f 0, so t equals p and the result matches hue 0.
    case 0: case 6: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: case -1: r = v, g = p, b = q; break;
    default: r = g = b = 0.0f; break;  // a hue outside [-1/6, 7/6]
  }
}

}  // namespace gamecore
