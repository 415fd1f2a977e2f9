// Shader entries, the pipeline asset, the level's volume and board effect surface.
#include "content/presentation/reflections_content.h"

#include "engine/render/board_effect_surface.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_settings.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace content {

namespace names = gamecore::reflection_names;

void RegisterReflectionShaders() {
  // The reflection shader's passes are drawn full-screen by the main pass; its queue is unused.
  engine::Shader::Register(names::kReflectionShader, {"Trace", "Blur", "Temporal", "Composite"}, 3000);
  // The backface shader is only ever an override material: one pass.
  engine::Shader::Register(names::kBackfaceShader, {"BackfaceDepth"}, 2000);
}

std::shared_ptr<engine::RenderPipelineAsset> MakeRenderPipelineAsset() {
  auto asset = std::make_shared<engine::RenderPipelineAsset>();
  asset->SetName("Tarnwell Pipeline");
  asset->renderGraphEnabled = true;
  asset->AddFeature<gamecore::ReflectionsRendererFeature>();
  return asset;
}

void EnsureRenderPipeline() {
  if (engine::RenderPipeline::Asset() == nullptr) engine::RenderPipeline::SetAsset(MakeRenderPipelineAsset());
}

engine::GameObject* BuildReflectionVolume(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::Create("Reflection Volume", parent);
  auto* volume = object->AddComponent<engine::Volume>();
  volume->isGlobal = true;
  volume->priority = 0.0f;
  volume->profile.Add<gamecore::ReflectionSettings>()->Intensity.Override(0.6f);
  return object;
}

engine::GameObject* BuildBoardEffectSurface(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::Create("Board Effect Surface", parent);
  object->AddComponent<engine::BoardEffectSurface>();
  return object;
}

}  // namespace content
