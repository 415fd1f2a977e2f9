// The mask pass on both recording paths.
#include "gamecore/presentation/reflections/reflection_mask_pass.h"

#include "engine/render/material.h"
#include "gamecore/presentation/reflections/reflection_names.h"

namespace gamecore {
namespace {

// The target keeps just red and green (RGHalf), so of this colour only the two zeros are stored;
// pixels that no tagged renderer covers read as 0 in the mask.
constexpr engine::Color kMaskClear{0.0f, 0.0f, 0.0f, 1.0f};

// Execute and RecordRenderGraph both build their draw settings here, so the two paths select the
// same shader passes and sort in the same order.
engine::DrawingSettings MaskDrawing(const std::vector<engine::ShaderTagId>& tags, const engine::CameraData& camera) {
  engine::DrawingSettings drawing;
  drawing.shaderPassNames = tags;
  drawing.sortingCriteria = engine::SortingCriteria::CommonOpaque;
  drawing.camera = camera.camera;
  return drawing;
}

}  // namespace

int ReflectionMaskPass::MaskTextureId() {
  static const int id = engine::Material::PropertyToId(reflection_names::kMaskTexture);
  return id;
}

ReflectionMaskPass::ReflectionMaskPass() {
  profilingName = reflection_names::kMaskPassProfile;
  EnsureTarget();
  MaskShaderTags.push_back(engine::ShaderTagId::Of(reflection_names::kMaskPassTag));
  MaskFiltering.renderQueueRange = engine::RenderQueueRange::Opaque();
  // -1 has every bit set, so no layer is filtered out.
  MaskFiltering.layerMask = -1;
  MaskFiltering.renderingLayerMask = 0xFFFFFFFFu;
  MaskFiltering.excludeMotionVectorObjects = false;
  MaskFiltering.sortingLayerRange = engine::SortingLayerRange{};
}

// Does nothing while the target is held, so repeated calls allocate once.
void ReflectionMaskPass::EnsureTarget() {
  if (!MaskTarget) {
    MaskTarget = engine::RTHandles::Alloc(engine::RenderTargetIdentifier::Property(MaskTextureId()),
                                          reflection_names::kMaskTexture);
  }
}

// Starts from a copy of the camera's description, so the mask follows the camera's size: a
// 1920x1080 camera gives a 1920x1080 mask.
engine::RenderTextureDescriptor ReflectionMaskPass::TargetDescription(const engine::RenderTextureDescriptor& cameraTarget) {
  engine::RenderTextureDescriptor description = cameraTarget;
  description.colorFormat = engine::RenderTextureFormat::RGHalf;
  description.SetDepthBufferBits(24);
  description.msaaSamples = 1;
  return description;
}

// Prepares the command-buffer path: the texture is obtained, published globally, then set as the
// pass's target with its clear. Execute sets no target itself and relies on this.
void ReflectionMaskPass::Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTarget) {
  cmd.GetTemporaryRT(MaskTextureId(), TargetDescription(cameraTarget), engine::FilterMode::Point);
  cmd.SetGlobalTexture(MaskTextureId(), MaskTarget->NameId());
  ConfigureTarget(MaskTarget.Get());
  ConfigureClear(engine::ClearFlag::All, kMaskClear);
}

void ReflectionMaskPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& data) {
  std::unique_ptr<engine::CommandBuffer> cmd = engine::CommandBufferPool::Get(profilingName);
  context.DrawRenderers(data.cullResults, MaskDrawing(MaskShaderTags, data.cameraData), MaskFiltering);
  context.ExecuteCommandBuffer(*cmd);
  engine::CommandBufferPool::Release(std::move(cmd));
}

// Records the graph path; nothing is drawn until the graph runs Render. The lambda captures this,
// so the pass object must outlive the graph's execution.
void ReflectionMaskPass::RecordRenderGraph(engine::RenderGraph& graph, engine::FrameData& frame) {
  PassData* data = nullptr;
  auto builder = graph.AddUnsafePass(profilingName, data);
  data->cameraData = frame.camera;
  data->rendererList = graph.CreateRendererList(
      {frame.rendering.cullResults, MaskDrawing(MaskShaderTags, frame.camera), MaskFiltering});
  // Declares the list as used by this pass, because Render draws it later through the handle
  // stored in the pass data.
  builder.UseRendererList(data->rendererList);
  builder.SetRenderFunc([this](PassData& d, engine::UnsafeGraphContext& context) { Render(d, context); });
}

// Does the work of Configure and Execute in one routine. The texture must be obtained before it is
// bound, and cleared before the list is drawn into it.
void ReflectionMaskPass::Render(PassData& data, engine::UnsafeGraphContext& context) const {
  engine::CommandBuffer& cmd = context.cmd;
  cmd.GetTemporaryRT(MaskTextureId(), TargetDescription(data.cameraData.cameraTargetDescriptor), engine::FilterMode::Point);
  cmd.SetGlobalTexture(MaskTextureId(), MaskTarget->NameId());
  cmd.SetRenderTarget(engine::RenderTargetIdentifier::Property(MaskTextureId()));
  cmd.ClearRenderTarget(engine::ClearFlag::All, kMaskClear, 1.0f, 0);
  cmd.DrawRendererList(data.rendererList);
}

void ReflectionMaskPass::OnCameraCleanup(engine::CommandBuffer* cmd) {
  if (cmd != nullptr) cmd->ReleaseTemporaryRT(MaskTextureId());
}

void ReflectionMaskPass::Dispose() { engine::RTHandles::Release(MaskTarget.Get()); }

}  // namespace gamecore
