// RenderPipelineAsset: the render pipeline's settings as data: render scale, multisampling,
// shadow distance and cascades, a table of named members the pipeline keeps to itself
// (reached by name, typed), the renderer features and the recording path. The pipeline's
// renderer reads them; nothing here draws. An asset going away disposes the renderer made from it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

class ScriptableRendererFeature;

// Shadow-map sizes in texels.
enum class ShadowResolution : std::int32_t { _256 = 256, _512 = 512, _1024 = 1024, _2048 = 2048, _4096 = 4096 };

class RenderPipelineAsset : public Object {
 public:
  // The named members and their names.
  static constexpr const char* kMainShadows = "mainLightShadowsOn";
  static constexpr const char* kAdditionalShadows = "additionalLightShadowsOn";
  static constexpr const char* kMainShadowResolution = "mainLightShadowResolution";
  static constexpr const char* kAdditionalShadowResolution = "additionalLightShadowResolution";
  static constexpr const char* kShadowDepthBias = "shadowDepthBias";
  static constexpr const char* kCascadeSplit = "cascadeSplit";
  static constexpr const char* kSoftShadows = "softShadowsOn";

  using MemberValue = std::variant<bool, ShadowResolution, float, Vector3>;

  RenderPipelineAsset();
  explicit RenderPipelineAsset(std::string name);
  ~RenderPipelineAsset() override;

  static RenderPipelineAsset* Create(std::string name);
  static void Destroy(RenderPipelineAsset* asset);
  static void Reset();

  // Kept within 0.1 to 2.
  float RenderScale() const { return renderScale_; }
  void SetRenderScale(float scale);
  // 1, 2, 4 or 8; other counts go to the nearest of them below.
  int MsaaSampleCount() const { return msaaSampleCount_; }
  void SetMsaaSampleCount(int count);
  // World units, not below 0.
  float ShadowDistance() const { return shadowDistance_; }
  void SetShadowDistance(float distance);
  // 1, 2 or 4 (3 and above give 4).
  int ShadowCascadeCount() const { return shadowCascadeCount_; }
  void SetShadowCascadeCount(int count);

  // The named members: whether name is one, and its value. An unknown name has no member:
  // reading or writing it throws std::out_of_range; a value of another type than the member
  // holds throws std::bad_variant_access and changes nothing.
  bool HasMember(const std::string& name) const { return members_.contains(name); }
  const MemberValue& GetMember(const std::string& name) const;
  void SetMember(const std::string& name, const MemberValue& value);

  // The features the pipeline's renderer creates, in list order. Assets may share a feature.
  std::vector<std::shared_ptr<ScriptableRendererFeature>> rendererFeatures;
  // The recording path: the render graph, unless the older path is chosen here.
  bool renderGraphEnabled = true;
  // Deferred rendering: the frame has a G-buffer (its three slots are valid on the render graph).
  bool deferredRendering = false;

  template <class T>
  T* AddFeature() {
    auto feature = std::make_shared<T>();
    rendererFeatures.push_back(feature);
    return feature.get();
  }
  // Lists a feature another asset may list too.
  void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature) { rendererFeatures.push_back(std::move(feature)); }

 private:
  float renderScale_ = 1.0f;
  int msaaSampleCount_ = 4;
  float shadowDistance_ = 50.0f;
  int shadowCascadeCount_ = 4;
  std::map<std::string, MemberValue> members_;
};

}  // namespace engine
