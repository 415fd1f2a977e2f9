// The main pass's set-up: the settings it finds and when it answers true.
#include "gamecore/presentation/reflections/reflection_pass.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using ReflectionPassTest = testing::GameTest;

TEST_F(ReflectionPassTest, SetupStoresTheSettingsFoundAndTakesTheFeaturesEventOnlyWhenActive) {
  engine::RenderPipelineAsset asset;
  engine::ScriptableRenderer renderer(asset);
  ReflectionsRendererFeature feature;
  feature.PassEvent = 320;
  ReflectionPass pass;
  const int startEvent = pass.renderPassEvent;

  // No stack.
  EXPECT_FALSE(pass.Setup(renderer, feature));
  EXPECT_EQ(ReflectionPass::CurrentSettings().Get(), nullptr);

  auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
  ReflectionSettings* source = volume->profile.Add<ReflectionSettings>();
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->UpdateVolumeStack();
  engine::VolumeManager::SetCurrentStack(&engine::VolumeManager::StackOf(*camera));
  ReflectionSettings* blended = engine::VolumeManager::CurrentStack()->GetComponent<ReflectionSettings>();

  // Inactive settings are stored all the same; nothing else changes.
  EXPECT_FALSE(pass.Setup(renderer, feature));
  EXPECT_EQ(ReflectionPass::CurrentSettings().Get(), blended);
  EXPECT_EQ(ReflectionPass::CurrentFeature, nullptr);
  EXPECT_EQ(pass.Renderer(), nullptr);
  EXPECT_EQ(pass.renderPassEvent, startEvent);

  source->Intensity.Override(0.4f);
  camera->UpdateVolumeStack();
  EXPECT_TRUE(pass.Setup(renderer, feature));
  EXPECT_EQ(ReflectionPass::CurrentFeature, &feature);
  EXPECT_EQ(pass.Renderer(), &renderer);
  EXPECT_EQ(pass.renderPassEvent, 320);

  // A feature that goes away is no current feature.
  {
    ReflectionsRendererFeature passing;
    EXPECT_TRUE(pass.Setup(renderer, passing));
  }
  EXPECT_EQ(ReflectionPass::CurrentFeature, nullptr);
}

TEST_F(ReflectionPassTest, AsksForNormalsWithoutTheGBufferAndMotionOnlyWhilePlaying) {
  struct Case {
    bool useNormals, useGBuffer, temporal, playing;
    int inputs;
  };
  constexpr int kDepth = engine::ScriptableRenderPassInput::Depth;
  constexpr int kNormal = engine::ScriptableRenderPassInput::Normal;
  constexpr int kMotion = engine::ScriptableRenderPassInput::Motion;
  const Case cases[] = {
      {false, false, false, true, kDepth},          {true, false, false, true, kDepth | kNormal},
      {true, true, false, true, kDepth},            {false, true, true, true, kDepth | kMotion},
      {true, false, true, false, kDepth | kNormal}, {false, false, true, false, kDepth},
  };
  auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
  ReflectionSettings* source = volume->profile.Add<ReflectionSettings>();
  source->Intensity.Override(1.0f);
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::VolumeManager::SetCurrentStack(&engine::VolumeManager::StackOf(*camera));
  engine::RenderPipelineAsset asset;
  engine::ScriptableRenderer renderer(asset);
  for (const Case& c : cases) {
    ReflectionsRendererFeature feature;
    feature.UseNormals = c.useNormals;
    feature.UseGBuffer = c.useGBuffer;
    source->TemporalEnabled.Override(c.temporal);
    camera->UpdateVolumeStack();
    engine::Application::SetPlaying(c.playing);
    ReflectionPass pass;
    ASSERT_TRUE(pass.Setup(renderer, feature));
    EXPECT_EQ(pass.GetRequiredInput(), c.inputs) << c.useNormals << c.useGBuffer << c.temporal << c.playing;
    engine::CommandBuffer cmd;
    engine::RenderingData data;
    pass.OnCameraSetup(cmd, data);
    EXPECT_EQ(pass.Input(), c.inputs);
  }
}

}  // namespace
}  // namespace gamecore
