// ReflectionDataPass: with backface depth on, the opaque objects of the backface layers are
// drawn with one override material into a reduced-size depth target (shared id 49), published
// as a global texture before the opaque objects. Both recording paths are supported.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_pipeline.h"
#include "gamecore/presentation/reflections/reflection_settings.h"

namespace gamecore {

struct ReflectionDataPassData {
  engine::RendererListHandle rendererList;
  engine::RenderTextureDescriptor cameraTargetDescriptor;
};

class ReflectionDataPass : public engine::ScriptableRenderPass {
 public:
  ReflectionDataPass();

  // Shared by every instance: opaque queues, the backface layers (all until the first Setup).
  static engine::FilteringSettings& Filtering();
  // The three pass tags, in order.
  static std::vector<engine::ShaderTagId>& ShaderTags();

  // Event 250, the settings kept, the filtering's layers from BackfaceLayers.
  void Setup(ReflectionSettings* settings);
  void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTarget) override;
  void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& data) override;
  void RecordRenderGraph(engine::RenderGraph& graph, engine::FrameData& frame) override;
  void ExecutePass(ReflectionDataPassData& data, engine::UnsafeGraphContext& context);
  // Releases temporary target 49; nothing without a command buffer.
  void OnCameraCleanup(engine::CommandBuffer* cmd) override;
  // Releases the depth handle when there is one.
  void Dispose();
  // Allocates the depth handle again when it was released (a creation after a disposal).
  void EnsureHandle();

  // The camera target with width and height divided by Downsample, depth-only colour, 24
  // depth bits and one sample.
  engine::RenderTextureDescriptor TargetDescription(const engine::RenderTextureDescriptor& cameraTarget) const;

  engine::RTHandle* DepthHandle() const { return depthHandle_.Get(); }
  engine::Material* OverrideMaterial() const { return overrideMaterial_.Get(); }
  ReflectionSettings* Settings() const { return settings_.Get(); }

  static void Reset();

 private:
  // The override material, made on first need from the backface shader; none (one error while
  // it stays missing) when the shader is not found.
  engine::Material* EnsureOverrideMaterial();

  engine::Ref<engine::Material> overrideMaterial_;  // never destroyed by the pass
  engine::Ref<engine::RTHandle> depthHandle_;
  engine::Ref<ReflectionSettings> settings_;
  bool reportedMissingShader_ = false;
};

}  // namespace gamecore
