// Tests of render textures: sizes, the refused sizes, release and destroy.
#include "engine/render/render_texture.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using RenderTextureTest = testing::RuntimeTest;

// Creates render textures and checks what they report: accepted sizes lose their fraction, refused
// ones give null and log an error.
TEST_F(RenderTextureTest, KeepsItsSizeDepthAndFormatUntilReleasedAndDestroyed) {
  // The fractions are dropped, not rounded: 400.9 becomes 400 and 300.2 becomes 300.
  Ref<RenderTexture> texture = RenderTexture::Create(400.9, 300.2, 24, 2);
  ASSERT_NE(texture.Get(), nullptr);
  EXPECT_EQ(texture->Width(), 400);
  EXPECT_EQ(texture->Height(), 300);
  EXPECT_EQ(texture->Depth(), 24);
  EXPECT_EQ(texture->Format(), 2);
  EXPECT_TRUE(texture->IsCreated());
  texture->Release();
  EXPECT_FALSE(texture->IsCreated());
  RenderTexture::Destroy(texture.Get());
  // The reference itself reads null once its texture is destroyed.
  EXPECT_EQ(texture.Get(), nullptr);
}

TEST_F(RenderTextureTest, SizesBelowOnePixelOrBeyondIntAreRefused) {
  // Twice the largest int is still a finite double, but no int can hold it.
  const double big = static_cast<double>(std::numeric_limits<int>::max()) * 2.0;
  // One error for each of the six pairs below.
  ExpectLog(LogType::Error, "RenderTexture", 6);
  for (auto [w, h] : {std::pair{0.0, 10.0}, {10.0, 0.5}, {-3.0, 10.0}, {big, 10.0}, {10.0, big},
                      {std::numeric_limits<double>::quiet_NaN(), 10.0}}) {
    EXPECT_EQ(RenderTexture::Create(w, h, 24, 2), nullptr) << w << " x " << h;
  }
}

}  // namespace
}  // namespace engine
