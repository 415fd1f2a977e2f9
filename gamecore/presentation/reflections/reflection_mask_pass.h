// ReflectionMaskPass: before the opaque objects, every visible opaque renderer whose shader has
// the mask pass tag draws that pass into a two-channel half-float target, published as a global
// texture for the reflection shader. Both recording paths are supported.
#pragma once

#include <vector>

#include "engine/render/render_pipeline.h"

namespace gamecore {

class ReflectionMaskPass : public engine::ScriptableRenderPass {
 public:
  ReflectionMaskPass();

  // Opaque queues, every layer and sorting layer.
  engine::FilteringSettings MaskFiltering;
  // Exactly the mask pass tag.
  std::vector<engine::ShaderTagId> MaskShaderTags;
  // The mask texture property's target, allocated by the constructor.
  engine::Ref<engine::RTHandle> MaskTarget;

  // The mask texture's property id (not one of the shared table's).
  static int MaskTextureId();
  // The camera target's description with RGHalf colour, a 24-bit depth buffer and one sample.
  static engine::RenderTextureDescriptor TargetDescription(const engine::RenderTextureDescriptor& cameraTarget);

  void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTarget) override;
  void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& data) override;
  void RecordRenderGraph(engine::RenderGraph& graph, engine::FrameData& frame) override;
  // Releases the temporary mask texture; nothing without a command buffer.
  void OnCameraCleanup(engine::CommandBuffer* cmd) override;
  void Dispose();
  // Allocates the target again when it was released (a creation after a disposal).
  void EnsureTarget();

 private:
  struct PassData {
    engine::CameraData cameraData;
    engine::RendererListHandle rendererList;
  };
  void Render(PassData& data, engine::UnsafeGraphContext& context) const;
};

}  // namespace gamecore
