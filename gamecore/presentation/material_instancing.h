// MaterialInstancing: gives one renderer its own copy of its material, and each frame writes
// the loudness of an audio source's clip (around its playback position) into a float of it.
#pragma once

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace gamecore {

class MaterialInstancing : public engine::Component {
 public:
  static constexpr int kSampleCount = 1024;
  // The float that receives the loudness, 0 to 1.
  static constexpr const char* kLevelPropertyName = "_AudioLevel";

  // Set by the scene.
  engine::Ref<engine::AudioSource> AudioInput;
  engine::Ref<engine::Renderer> TargetRenderer;

  MaterialInstancing();

  // Once: copies the renderer's shared material and assigns the copy as its material.
  void EnsureInstance();
  engine::Material* GetMaterial();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Material> InstancedMaterial;
  std::array<float, kSampleCount> Samples{};
  int LevelPropertyId;
  bool Instanced = false;
};

}  // namespace gamecore
