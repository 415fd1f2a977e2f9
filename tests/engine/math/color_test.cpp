// Colours: hue, saturation and value both ways, and HTML colour texts.
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks colour conversions against tables of known values and by converting there and back. Hue
// is a fraction of a full turn, from 0 up to but not including 1, and channels above 1 survive
// unless clamping is asked for. Text parsing is checked for its result and for leaving the output
// alone when it fails.
TEST(Color, HsvOfKnownColours) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Orange shows the sum: the largest channel is 1, the smallest 0, and green lies half way, so
  // hue is 0.5 / 6 = 1/12. Greys have no hue and expect 0.
  const Case cases[] = {
      {{1, 0, 0}, 0.0f, 1.0f, 1.0f},
      {{0, 1, 0}, 1.0f / 3.0f, 1.0f, 1.0f},
      {{0, 0, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
      {{1, 0, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
      {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
      {{0, 0, 0}, 0.0f, 0.0f, 0.0f},
      {{1.0f, 0.5f, 0.0f}, 1.0f / 12.0f, 1.0f, 1.0f},
      {{2.0f, 1.0f, 1.0f}, 0.0f, 0.5f, 2.0f},  // values above 1 are kept
  };
  for (const Case& c : cases) {
    // No expected value is negative, so an output that was never written fails the comparison.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
    EXPECT_NEAR(s, c.s, 1e-6f);
    EXPECT_NEAR(v, c.v, 1e-6f);
  }
}

TEST(Color, HsvRoundTrips) {
  const Color colours[] = {{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.3f, 0.8f, 0.1f}, {0.05f, 0.05f, 0.7f},
                           {0.6f, 0.6f, 0.2f}, {0.0f, 0.5f, 0.5f}, {1.5f, 0.3f, 0.9f}, {0.25f, 0.25f, 0.25f}};
  for (const Color& c : colours) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 1.0f);
    const Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    // Hue, saturation and value carry no alpha, so the way back gives an opaque colour.
    EXPECT_EQ(back.a, 1.0f);
  }
}

TEST(Color, HsvToRgbWrapsHueAndClampsOnlyWithoutHdr) {
  // One and a third turns wrap to one third, which is green.
  const Color wrapped = Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1.0f, 1.0f);
  EXPECT_NEAR(wrapped.g, 1.0f, 1e-6f);
  EXPECT_NEAR(wrapped.r, 0.0f, 1e-6f);
  const Color red = Color::HSVToRGB(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(red, Color(1, 0, 0, 1));
  // The largest channel equals the value, 2, and the smallest is 2 * (1 - 0.5) = 1, here blue.
  const Color bright = Color::HSVToRGB(23.0f / 360.0f, 0.5f, 2.0f);
  EXPECT_FLOAT_EQ(bright.r, 2.0f);
  EXPECT_FLOAT_EQ(bright.b, 1.0f);
  // The last argument turns clamping on: red drops from 2 to 1, while blue already sits at the
  // limit.
  const Color clamped = Color::HSVToRGB(23.0f / 360.0f, 0.5f, 2.0f, false);
  EXPECT_FLOAT_EQ(clamped.r, 1.0f);
  EXPECT_FLOAT_EQ(clamped.b, 1.0f);
}

TEST(Color, LerpsAllChannels) {
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  // A factor of 3 is held to 1, so the result stops at the end colour.
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 3.0f), Color::White());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Color, HtmlColourTextsOfSixAndEightDigits) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Two digits make one channel, divided by 255: 80 is 128 / 255 and an alpha of 40 is 64 / 255.
  // Six digits leave alpha at 1, and letter case does not matter.
  const Case cases[] = {
      {"#FF8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
      {"#ff800040", true, {1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f}},
      {"#000000", true, {0.0f, 0.0f, 0.0f, 1.0f}},
      {"FF8000", false, {}},      // no mark
      {"#FF80", false, {}},       // too short
      {"#FF8000A", false, {}},    // odd length
      {"#GG8000", false, {}},     // not a hex digit
      {"", false, {}},
  };
  for (const Case& c : cases) {
    Color out{0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(Color::TryParseHtmlString(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.text;
    } else {
      EXPECT_EQ(out, Color(0.25f, 0.25f, 0.25f, 0.25f)) << c.text;  // unchanged
    }
  }
}

}  // namespace
}  // namespace engine
