// The per-renderer material copy and its audio level.
#include "gamecore/presentation/material_instancing.h"

#include <algorithm>
#include <cmath>

namespace gamecore {

// Gives one renderer a private material and feeds it the mean loudness of the playing clip. The
// copy is made once, by Awake or by an earlier GetMaterial call from another component. Update
// then writes to that copy through the property id looked up here, and OnDestroy destroys it.
MaterialInstancing::MaterialInstancing() : LevelPropertyId(engine::Material::PropertyToId(kLevelPropertyName)) {}

void MaterialInstancing::EnsureInstance() {
  if (Instanced) return;
  Instanced = true;
  engine::Renderer& renderer = *TargetRenderer;
  engine::Material* shared = renderer.SharedMaterial();
  if (shared == nullptr) throw engine::MissingReferenceError("MaterialInstancing: the renderer has no material");
  engine::Material* copy = engine::Material::Instantiate(*shared);
  InstancedMaterial = copy;
  renderer.SetMaterial(copy);
}

engine::Material* MaterialInstancing::GetMaterial() {
  EnsureInstance();
  return InstancedMaterial.Get();
}

void MaterialInstancing::Awake() { EnsureInstance(); }

void MaterialInstancing::Update() {
  engine::AudioSource* source = AudioInput.Get();
  // While nothing plays, the material keeps the last level written.
  if (source == nullptr || !source->IsPlaying()) return;
  source->clip->GetData(Samples, source->TimeSamples());
  float sum = 0.0f;
  // Absolute values keep opposite swings from cancelling: 0.5 and -0.5 average to 0.5, not 0. The
  // mean is then capped at 1.
  for (float value : Samples) sum += std::fabs(value);
  const float level = std::min(sum / static_cast<float>(kSampleCount), 1.0f);
  if (engine::Material* material = InstancedMaterial.Get()) material->SetFloat(LevelPropertyId, level);
}

void MaterialInstancing::OnDestroy() { engine::Material::Destroy(InstancedMaterial.Get()); }

}  // namespace gamecore
