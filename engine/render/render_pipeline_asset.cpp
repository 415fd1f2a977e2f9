// The render pipeline's settings and its named members.
#include "engine/render/render_pipeline_asset.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/asset_store.h"
#include "engine/render/render_pipeline.h"

namespace engine {

// Stores the pipeline's settings, with setters that bring numbers into the supported values and a
// member table whose names and types are fixed at construction. Create hands the asset to the
// store.
RenderPipelineAsset::RenderPipelineAsset() : RenderPipelineAsset("Render Pipeline Asset") {}

// Runs before the members are destroyed, so the renderer's destructor can still walk
// rendererFeatures.
RenderPipelineAsset::~RenderPipelineAsset() { RenderPipeline::OnAssetDestroyed(this); }

RenderPipelineAsset::RenderPipelineAsset(std::string name) : Object(std::move(name)) {
  // The type given here is the one SetMember will insist on.
  members_ = {
      {kMainShadows, true},
      {kAdditionalShadows, true},
      {kMainShadowResolution, ShadowResolution::_2048},
      {kAdditionalShadowResolution, ShadowResolution::_1024},
      {kShadowDepthBias, 1.0f},
      {kCascadeSplit, Vector3{0.067f, 0.2f, 0.467f}},
      {kSoftShadows, true},
  };
}

RenderPipelineAsset* RenderPipelineAsset::Create(std::string name) {
  return AssetStore<RenderPipelineAsset>::Add(std::make_unique<RenderPipelineAsset>(std::move(name)));
}
void RenderPipelineAsset::Destroy(RenderPipelineAsset* asset) { AssetStore<RenderPipelineAsset>::Destroy(asset); }
void RenderPipelineAsset::Reset() { AssetStore<RenderPipelineAsset>::Reset(); }

void RenderPipelineAsset::SetRenderScale(float scale) {
  if (!(scale == scale)) return;  // NaN changes nothing
  // 3 becomes 2 and 0 becomes 0.1.
  renderScale_ = std::clamp(scale, 0.1f, 2.0f);
}

void RenderPipelineAsset::SetMsaaSampleCount(int count) {
  // 6 gives 4; 0 and negative counts give 1.
  msaaSampleCount_ = count >= 8 ? 8 : count >= 4 ? 4 : count >= 2 ? 2 : 1;
}

// The argument order matters: with 0 first, a NaN distance compares false and gives 0.
void RenderPipelineAsset::SetShadowDistance(float distance) { shadowDistance_ = std::max(0.0f, distance); }

void RenderPipelineAsset::SetShadowCascadeCount(int count) {
  shadowCascadeCount_ = count >= 3 ? 4 : count == 2 ? 2 : 1;
}

const RenderPipelineAsset::MemberValue& RenderPipelineAsset::GetMember(const std::string& name) const {
  const auto it = members_.find(name);
  if (it == members_.end()) throw std::out_of_range("RenderPipelineAsset: no member named '" + name + "'");
  return it->second;
}

void RenderPipelineAsset::SetMember(const std::string& name, const MemberValue& value) {
  const auto it = members_.find(name);
  if (it == members_.end()) throw std::out_of_range("RenderPipelineAsset: no member named '" + name + "'");
  // Checked before the assignment, so a float offered to a bool member throws and the old value
  // stays.
  if (it->second.index() != value.index()) throw std::bad_variant_access();
  it->second = value;
}

}  // namespace engine
