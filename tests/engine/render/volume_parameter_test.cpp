// Volume parameters: the checked setter and the raw override.
#include "engine/render/volume_parameter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Writes the same values through both paths, so a clamped read and a raw read of one parameter
// stand side by side.
TEST(VolumeParameterTest, TheSetterClampsAndOverrideStoresRaw) {
  struct Case {
    float written;
    float setterReads;
  };
  for (const Case& c : {Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}}) {
    ClampedFloatParameter p{0.5f, 0.0f, 1.0f};
    p.SetValue(c.written);
    EXPECT_FLOAT_EQ(p.Value(), c.setterReads) << c.written;
    EXPECT_FALSE(p.overrideState);
    // With 3 written, Value now reads 3 although the upper bound is 1.
    p.Override(c.written);
    EXPECT_FLOAT_EQ(p.Value(), c.written);
    EXPECT_TRUE(p.overrideState);
  }
}

}  // namespace
}  // namespace engine
