// Shader entries, the pipeline asset, the level's volume and board effect surface.
#include "content/presentation/reflections_content.h"

#include <cstdint>
#include <vector>

#include "engine/render/board_effect_surface.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_settings.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace content {

namespace names = gamecore::reflection_names;

namespace {

// Supplies the render content of a level: shader entries, a generated noise texture, a pipeline
// asset and two scene objects. RegisterReflectionShaders hands the engine the entries together
// with the function that makes the noise. EnsureRenderPipeline goes through
// MakeRenderPipelineAsset, which falls back on MakeReflectionsFeature when it is given no feature.
// The two Build functions stand apart from that path and only add objects under the parent they
// receive.
constexpr int kNoiseSize = 64;

// The trace's dither pattern: a fixed hash of each texel, the same every run.
engine::Texture2D* MakeNoiseTexture() {
  engine::Texture2D* texture = engine::Texture2D::Create(kNoiseSize, kNoiseSize, engine::TextureFormat::RGBA32, 1, true);
  texture->SetName("ReflectionNoise");
  std::vector<engine::Color> texels;
  texels.reserve(kNoiseSize * kNoiseSize);
  // The counter is unsigned 32-bit, so the multiplications below wrap by definition instead of
  // overflowing. Texel 0 hashes to 0 at every step and so comes out as {0, 0, 0, 1}.
  for (std::uint32_t i = 0; i < kNoiseSize * kNoiseSize; ++i) {
    std::uint32_t h = i * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    // Red takes the lowest byte of the hash and green the next one, each divided by 255 to cover 0
    // to 1 with both ends included.
    const float r = static_cast<float>(h & 0xFFu) / 255.0f;
    const float g = static_cast<float>((h >> 8) & 0xFFu) / 255.0f;
    texels.push_back({r, g, 0.0f, 1.0f});
  }
  texture->SetPixels(0, 0, kNoiseSize, kNoiseSize, texels);
  texture->Apply(false, true);
  return texture;
}

}  // namespace

// A pass is known by its place in the list, DebugCopy being 0 and Auxiliary 13, so inserting one
// in the middle renumbers those after it.
void RegisterReflectionShaders() {
  // The reflection shader's fourteen passes, in the order the main pass numbers them.
  engine::Shader::Register(names::kReflectionShader,
                           {"DebugCopy", "Surface", "Trace", "BlurHorizontal", "BlurVertical", "CompositeAdd",
                            "CompositeBlend", "CompositeMultiply", "ColorCopy", "HistoryCopy", "Temporal",
                            "CompositeMasked", "CompositeOverlay", "Auxiliary"},
                           3000);
  // The renderer groups' shader: every pass is drawn.
  engine::Shader::Register(names::kGroupShader, {"GroupDepth", "GroupColor"}, 2000);
  // The backface shader is only ever an override material: one pass.
  engine::Shader::Register(names::kBackfaceShader, {"BackfaceDepth"}, 2000);
  // Hands over the address of the maker; the texture is not created on this line.
  engine::Texture2D::RegisterResource(names::kNoiseTexture, &MakeNoiseTexture);
}

std::shared_ptr<engine::ScriptableRendererFeature> MakeReflectionsFeature() {
  auto feature = std::make_shared<gamecore::ReflectionsRendererFeature>();
  feature->SetName("Reflections");
  return feature;
}

engine::RenderPipelineAsset* MakeRenderPipelineAsset(const std::string& name,
                                                     std::shared_ptr<engine::ScriptableRendererFeature> reflections) {
  engine::RenderPipelineAsset* asset = engine::RenderPipelineAsset::Create(name);
  asset->renderGraphEnabled = true;
  // A null pointer counts as no feature given. Only a non-null one is moved from, and the caller's
  // other copies still share it.
  asset->AddFeature(reflections ? std::move(reflections) : MakeReflectionsFeature());
  return asset;
}

void EnsureRenderPipeline() {
  // The check comes first so that a pipeline already in use is left alone.
  if (engine::GraphicsSettings::CurrentRenderPipeline() == nullptr) {
    engine::GraphicsSettings::SetDefaultRenderPipeline(MakeRenderPipelineAsset("Tarnwell Pipeline"));
  }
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
