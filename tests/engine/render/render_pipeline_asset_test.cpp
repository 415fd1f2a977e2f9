// RenderPipelineAsset: its clamped settings and its typed named members.
#include "engine/render/render_pipeline_asset.h"

#include <gtest/gtest.h>

#include <variant>

#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using RenderPipelineAssetTest = testing::RuntimeTest;

// Writes values inside and outside the supported ranges and reads back what the asset kept.
// Numeric settings are corrected silently, whereas a named member refuses a value of the wrong
// type by throwing.
TEST_F(RenderPipelineAssetTest, SettingsStayWithinWhatThePipelineSupports) {
  RenderPipelineAsset* asset = RenderPipelineAsset::Create("asset");
  // Scale is held between 0.1 and 2.
  const std::pair<float, float> scales[] = {{0.05f, 0.1f}, {1.25f, 1.25f}, {3.0f, 2.0f}};
  for (const auto& [in, out] : scales) {
    asset->SetRenderScale(in);
    EXPECT_FLOAT_EQ(asset->RenderScale(), out) << in;
  }
  // Counts between two supported ones go down, 3 to 2, and 16 stops at 8.
  const std::pair<int, int> samples[] = {{0, 1}, {2, 2}, {3, 2}, {4, 4}, {16, 8}};
  for (const auto& [in, out] : samples) {
    asset->SetMsaaSampleCount(in);
    EXPECT_EQ(asset->MsaaSampleCount(), out) << in;
  }
  // Unlike samples, an unsupported count goes up: 3 becomes 4.
  const std::pair<int, int> cascades[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}};
  for (const auto& [in, out] : cascades) {
    asset->SetShadowCascadeCount(in);
    EXPECT_EQ(asset->ShadowCascadeCount(), out) << in;
  }
}

TEST_F(RenderPipelineAssetTest, NamedMembersKeepTheirTypes) {
  RenderPipelineAsset* asset = RenderPipelineAsset::Create("asset");
  asset->SetMember(RenderPipelineAsset::kMainShadows, false);
  EXPECT_FALSE(std::get<bool>(asset->GetMember(RenderPipelineAsset::kMainShadows)));
  // A member's type is fixed by the value it holds, here a bool, so a float throws.
  EXPECT_THROW(asset->SetMember(RenderPipelineAsset::kMainShadows, 1.0f), std::bad_variant_access);
  EXPECT_FALSE(std::get<bool>(asset->GetMember(RenderPipelineAsset::kMainShadows))) << "a refused write changes nothing";
  EXPECT_FALSE(asset->HasMember("unknown"));
  // Unknown names throw on reading, so callers ask HasMember first.
  EXPECT_THROW(asset->GetMember("unknown"), std::out_of_range);
}

}  // namespace
}  // namespace engine
