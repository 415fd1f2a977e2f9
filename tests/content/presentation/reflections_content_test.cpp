// The level scene's render content: the pipeline with its reflections, the global volume, the
// shader entries and the board effect surface.
#include "content/presentation/reflections_content.h"

#include <gtest/gtest.h>

#include "content/menus/settings_panels.h"
#include "content/register_all.h"
#include "engine/core/scene_manager.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_log.h"
#include "engine/io/resources.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_pass.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

using ReflectionsContentTest = gamecore::testing::GameTest;

// Loads the level scene in full and then checks three things that must agree: the registered
// shaders and noise texture, the pipeline assets, and the pass that the main camera logs.
TEST_F(ReflectionsContentTest, TheLevelSceneRendersItsCamerasWithTheReflectionsOn) {
  EXPECT_NE(engine::Shader::Find(gamecore::reflection_names::kReflectionShader), nullptr);
  EXPECT_NE(engine::Shader::Find(gamecore::reflection_names::kBackfaceShader), nullptr);
  EXPECT_NE(engine::Shader::Find(gamecore::reflection_names::kGroupShader), nullptr);
  EXPECT_EQ(engine::Shader::Find(gamecore::reflection_names::kReflectionShader)->passTags.size(), 14u);
  const engine::Texture2D* noise = engine::Resources::Load<engine::Texture2D>(gamecore::reflection_names::kNoiseTexture);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->Width(), 64);
  // The second load must hand back the same object, so the texture is kept after its first load
  // and callers share it.
  EXPECT_EQ(engine::Resources::Load<engine::Texture2D>(gamecore::reflection_names::kNoiseTexture), noise);

  auto operation = engine::SceneManager::LoadSceneAsync(kLevelScene);
  // The load finishes over frames, so the loop steps until it is done. The cap of ten turns a load
  // that hangs into a failure of the assertion below.
  for (int i = 0; i < 10 && !operation->IsDone(); ++i) StepFrames(1);
  ASSERT_TRUE(operation->IsDone());
  const engine::RenderPipelineAsset* inUse = engine::GraphicsSettings::CurrentRenderPipeline();
  ASSERT_NE(inUse, nullptr);
  // With quality levels present, the pipeline in use is the active level's asset and not the
  // default one.
  EXPECT_EQ(inUse, engine::GraphicsSettings::ActiveQualityPipeline()) << "the active quality level's asset";
  ASSERT_EQ(inUse->rendererFeatures.size(), 1u);
  // The cast gives null for a feature of another class, so this checks the kind of the one feature
  // and not just that it is there.
  EXPECT_NE(dynamic_cast<gamecore::ReflectionsRendererFeature*>(inUse->rendererFeatures[0].get()), nullptr);
  // Every level and the default asset list the one feature the graphics panel switches.
  for (int level = 0; level < 4; ++level) {
    ASSERT_NE(engine::GraphicsSettings::QualityLevelPipeline(level), nullptr);
    // Pointers are compared because the panel switches one feature object. A level with its own
    // copy would pass a check by type, yet ignore the switch.
    EXPECT_EQ(engine::GraphicsSettings::QualityLevelPipeline(level)->rendererFeatures.at(0).get(), PanelFeature());
  }
  EXPECT_EQ(engine::GraphicsSettings::DefaultRenderPipeline()->rendererFeatures.at(0).get(), PanelFeature());
  EXPECT_EQ(engine::BoardEffectSurface::Live().size(), 1u);

  // One more frame after the load gives the log a render made with the finished scene.
  StepFrames(1);
  engine::Camera* main = engine::Camera::Main();
  ASSERT_NE(main, nullptr);
  const engine::CameraRenderRecord* record = nullptr;
  for (const auto& r : engine::RenderLog::Cameras()) {
    // There is no break, so if the camera has several records the last one is taken.
    if (r.camera == main->Id()) record = &r;
  }
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->settings.asset, inUse->Id());
  ASSERT_EQ(record->passes.size(), 1u);
  EXPECT_EQ(record->passes[0].name, gamecore::reflection_names::kMainPassProfile);
  ASSERT_NE(gamecore::ReflectionPass::CurrentSettings().Get(), nullptr);
  // The settings are read back through the pass after a rendered frame, so this is the intensity
  // the pass works with.
  EXPECT_FLOAT_EQ(gamecore::ReflectionPass::CurrentSettings()->Intensity.Value(), 0.6f);
}

// Covers both paths of EnsureRenderPipeline: with an asset in use the call keeps that object, and
// with none it makes a default that carries the reflections feature.
TEST_F(ReflectionsContentTest, TheAssetInUseIsKeptAndADefaultOneIsMadeOnlyWithoutOne) {
  engine::RenderPipelineAsset* inUse = engine::GraphicsSettings::CurrentRenderPipeline();
  ASSERT_NE(inUse, nullptr);
  EnsureRenderPipeline();
  EXPECT_EQ(engine::GraphicsSettings::CurrentRenderPipeline(), inUse);
  EXPECT_TRUE(inUse->renderGraphEnabled);

  // Both sources have to go. A remaining quality level or default asset would still count as the
  // pipeline in use, and the second path would not run.
  engine::GraphicsSettings::SetQualityLevels({});
  engine::GraphicsSettings::SetDefaultRenderPipeline(nullptr);
  EnsureRenderPipeline();
  const engine::RenderPipelineAsset* made = engine::GraphicsSettings::DefaultRenderPipeline();
  ASSERT_NE(made, nullptr);
  // With no quality levels left, the current pipeline falls back on the default asset, which is
  // the one just made.
  EXPECT_EQ(engine::GraphicsSettings::CurrentRenderPipeline(), made);
  ASSERT_EQ(made->rendererFeatures.size(), 1u);
  EXPECT_NE(dynamic_cast<gamecore::ReflectionsRendererFeature*>(made->rendererFeatures[0].get()), nullptr);
}

}  // namespace
}  // namespace content
