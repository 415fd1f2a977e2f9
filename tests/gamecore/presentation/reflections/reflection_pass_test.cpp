// The main pass's set-up: the settings it finds and when it answers true.
#include "gamecore/presentation/reflections/reflection_pass.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gamecore
