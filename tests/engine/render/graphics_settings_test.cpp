// GraphicsSettings: quality levels with their assets, the pipeline in use and the keywords.
#include "engine/render/graphics_settings.h"

#include <gtest/gtest.h>

#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using GraphicsSettingsTest = testing::RuntimeTest;

// Settles which pipeline is in use as levels and assets are set one after another. The active
// level's own asset wins, the default fills in where the level has none, and with neither the
// answer is null. Keywords are simple switches kept by name.
TEST_F(GraphicsSettingsTest, ThePipelineInUseIsTheActiveLevelsElseTheDefault) {
  GraphicsSettings::SetQualityLevels({"low", "mid", "high"});
  // Setting the levels makes the last one active, here index 2 of three.
  EXPECT_EQ(GraphicsSettings::QualityLevel(), 2);
  EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline(), nullptr);
  RenderPipelineAsset* fallback = RenderPipelineAsset::Create("default");
  RenderPipelineAsset* high = RenderPipelineAsset::Create("high");
  GraphicsSettings::SetDefaultRenderPipeline(fallback);
  EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline(), fallback);
  // This asks only for the level's own asset, so the default does not show.
  EXPECT_EQ(GraphicsSettings::ActiveQualityPipeline(), nullptr);
  GraphicsSettings::SetQualityLevelPipeline(2, high);
  EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline(), high);
  GraphicsSettings::SetQualityLevel(0);
  EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline(), fallback);
  GraphicsSettings::SetQualityLevel(7);  // refused
  // Valid levels are 0 to 2; a refused change leaves the old one in place.
  EXPECT_EQ(GraphicsSettings::QualityLevel(), 0);
}

TEST_F(GraphicsSettingsTest, KeywordsSwitchByName) {
  EXPECT_FALSE(GraphicsSettings::IsKeywordEnabled("A"));
  GraphicsSettings::EnableKeyword("A");
  // Enabling is not counted: one disable below undoes both calls.
  GraphicsSettings::EnableKeyword("A");
  EXPECT_TRUE(GraphicsSettings::IsKeywordEnabled("A"));
  GraphicsSettings::DisableKeyword("A");
  EXPECT_FALSE(GraphicsSettings::IsKeywordEnabled("A"));
}

}  // namespace
}  // namespace engine
