// A small scene for the reflection passes: a 1280 × 720 four-sample camera at the origin looking
// along +z, a global volume whose settings turn the effect on, a pipeline asset holding one
// reflections feature, and renderers placed for the draw filters: A and B opaque and tagged for
// the mask and the backface passes (10 and 5 ahead), C tagged but transparent, D untagged, E
// behind the camera, F on a layer outside the camera's culling mask.
#pragma once

#include <memory>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/material.h"
#include "engine/render/render_log.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_settings.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

inline constexpr char kReflectiveShader[] = "Test/Reflective";
inline constexpr char kReflectiveGlassShader[] = "Test/ReflectiveGlass";
inline constexpr char kPlainShader[] = "Test/Plain";
inline constexpr int kLayerB = 4;
inline constexpr int kHiddenLayer = 6;

class ReflectionSceneTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Screen::SetResolution(1280, 720, false);
    engine::Shader::Register(kReflectiveShader, {reflection_names::kMaskPassTag, reflection_names::kDataPassTags[0]}, 2000);
    engine::Shader::Register(kReflectiveGlassShader, {reflection_names::kMaskPassTag, reflection_names::kDataPassTags[1]}, 3000);
    engine::Shader::Register(kPlainShader, {"Other"}, 2000);
    engine::Shader::Register(reflection_names::kBackfaceShader, {"Backface"}, 2000);

    volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
    settings = volume->profile.Add<ReflectionSettings>();
    settings->Intensity.Override(1.0f);

    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->msaaSamples = 4;
    camera->cullingMask = ~(1 << kHiddenLayer);
  }

  void TearDown() override {
    engine::GraphicsSettings::SetDefaultRenderPipeline(nullptr);
    GameTest::TearDown();
  }

  // Installs a pipeline with one feature on the chosen path; the first frame creates it.
  // The quality levels carry no asset here, so the default one is in use.
  ReflectionsRendererFeature* Install(bool renderGraph) {
    engine::GraphicsSettings::SetQualityLevels({});
    engine::RenderPipelineAsset* asset = engine::RenderPipelineAsset::Create("reflections");
    asset->renderGraphEnabled = renderGraph;
    feature = asset->AddFeature<ReflectionsRendererFeature>();
    engine::GraphicsSettings::SetDefaultRenderPipeline(asset);
    return feature;
  }

  engine::Renderer* At(const char* name, engine::Vector3 position, const char* shader, int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(engine::Material::Create(name, shader));
    return renderer;
  }

  void PlaceRenderers() {
    a = At("A", {0, 0, 10}, kReflectiveShader);
    b = At("B", {0, 0, 5}, kReflectiveShader, kLayerB);
    c = At("C", {0, 0, 7}, kReflectiveGlassShader);
    d = At("D", {0, 0, 8}, kPlainShader);
    e = At("E", {0, 0, -10}, kReflectiveShader);
    f = At("F", {0, 0, 6}, kReflectiveShader, kHiddenLayer);
  }

  // The last render of the camera.
  const engine::CameraRenderRecord& LastRender() const {
    for (auto it = engine::RenderLog::Cameras().rbegin(); it != engine::RenderLog::Cameras().rend(); ++it) {
      if (it->camera == camera->Id()) return *it;
    }
    static const engine::CameraRenderRecord none;
    return none;
  }

  engine::Volume* volume = nullptr;
  ReflectionSettings* settings = nullptr;
  engine::Camera* camera = nullptr;
  ReflectionsRendererFeature* feature = nullptr;
  engine::Renderer *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr, *f = nullptr;
};

}  // namespace gamecore::testing
