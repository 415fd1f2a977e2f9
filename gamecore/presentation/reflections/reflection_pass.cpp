// The main pass's set-up.
#include "gamecore/presentation/reflections/reflection_pass.h"

#include "engine/core/application.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace gamecore {

engine::Ref<ReflectionSettings>& ReflectionPass::CurrentSettings() {
  static engine::Ref<ReflectionSettings> settings;
  return settings;
}

void ReflectionPass::Reset() {
  CurrentSettings().Reset();
  CurrentFeature = nullptr;
}

ReflectionPass::ReflectionPass() { profilingName = reflection_names::kMainPassProfile; }

bool ReflectionPass::Setup(engine::ScriptableRenderer& renderer, ReflectionsRendererFeature& feature) {
  engine::VolumeStack* stack = engine::VolumeManager::CurrentStack();
  CurrentSettings() = stack != nullptr ? stack->GetComponent<ReflectionSettings>() : nullptr;
  const ReflectionSettings* settings = CurrentSettings().Get();
  if (settings == nullptr || !(settings->Intensity.Value() > 0.0f) || !(settings->FadeEnd.Value() > 0.0f)) return false;
  CurrentFeature = &feature;
  renderer_ = &renderer;
  renderPassEvent = feature.PassEvent;
  return true;
}

int ReflectionPass::GetRequiredInput() const {
  int inputs = engine::ScriptableRenderPassInput::Depth;
  const ReflectionsRendererFeature* feature = CurrentFeature;
  if (feature != nullptr && feature->UseNormals && !feature->UseGBuffer) inputs |= engine::ScriptableRenderPassInput::Normal;
  const ReflectionSettings* settings = CurrentSettings().Get();
  if (settings != nullptr && settings->TemporalEnabled.Value() && engine::Application::IsPlaying()) {
    inputs |= engine::ScriptableRenderPassInput::Motion;
  }
  return inputs;
}

void ReflectionPass::OnCameraSetup(engine::CommandBuffer& /*cmd*/, engine::RenderingData& /*data*/) {
  ConfigureInput(GetRequiredInput());
}

void ReflectionPass::Dispose() {}

}  // namespace gamecore
