// The level scene's render content: the pipeline with its reflections, the global volume, the
// shader entries and the board effect surface.
#include "content/presentation/reflections_content.h"

#include <gtest/gtest.h>

#include "content/register_all.h"
#include "engine/core/scene_manager.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/camera.h"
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

TEST_F(ReflectionsContentTest, TheLevelSceneRendersItsCamerasWithTheReflectionsOn) {
  EXPECT_NE(engine::Shader::Find(gamecore::reflection_names::kReflectionShader), nullptr);
  EXPECT_NE(engine::Shader::Find(gamecore::reflection_names::kBackfaceShader), nullptr);
  EXPECT_NE(engine::Shader::Find(gamecore::reflection_names::kGroupShader), nullptr);
  EXPECT_EQ(engine::Shader::Find(gamecore::reflection_names::kReflectionShader)->passTags.size(), 14u);
  const engine::Texture2D* noise = engine::Resources::Load<engine::Texture2D>(gamecore::reflection_names::kNoiseTexture);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->Width(), 64);
  EXPECT_EQ(engine::Resources::Load<engine::Texture2D>(gamecore::reflection_names::kNoiseTexture), noise);

  auto operation = engine::SceneManager::LoadSceneAsync(kLevelScene);
  for (int i = 0; i < 10 && !operation->IsDone(); ++i) StepFrames(1);
  ASSERT_TRUE(operation->IsDone());
  ASSERT_NE(engine::RenderPipeline::Asset(), nullptr);
  ASSERT_EQ(engine::RenderPipeline::Asset()->rendererFeatures.size(), 1u);
  EXPECT_NE(dynamic_cast<gamecore::ReflectionsRendererFeature*>(engine::RenderPipeline::Asset()->rendererFeatures[0].get()),
            nullptr);
  EXPECT_EQ(engine::BoardEffectSurface::Live().size(), 1u);

  StepFrames(1);
  engine::Camera* main = engine::Camera::Main();
  ASSERT_NE(main, nullptr);
  const engine::CameraRenderRecord* record = nullptr;
  for (const auto& r : engine::RenderLog::Cameras()) {
    if (r.camera == main->Id()) record = &r;
  }
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->passes.size(), 1u);
  EXPECT_EQ(record->passes[0].name, gamecore::reflection_names::kMainPassProfile);
  ASSERT_NE(gamecore::ReflectionPass::CurrentSettings().Get(), nullptr);
  EXPECT_FLOAT_EQ(gamecore::ReflectionPass::CurrentSettings()->Intensity.Value(), 0.6f);
}

TEST_F(ReflectionsContentTest, AnInstalledAssetIsKept) {
  auto asset = MakeRenderPipelineAsset();
  engine::RenderPipeline::SetAsset(asset);
  EnsureRenderPipeline();
  EXPECT_EQ(engine::RenderPipeline::Asset(), asset.get());
  EXPECT_TRUE(asset->renderGraphEnabled);
}

}  // namespace
}  // namespace content
