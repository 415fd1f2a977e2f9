// The backface depth pass on both recording paths.
#include "gamecore/presentation/reflections/reflection_data_pass.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/shader.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"

namespace gamecore {
namespace {

// Draws the opaque objects of chosen layers with one override material into a temporary depth
// target and publishes it under a global shader property. Setup supplies the settings first. One
// path then runs Configure, Execute and OnCameraCleanup; the render graph path records in
// RecordRenderGraph and does its work in ExecutePass. Both use the same target id, description and
// override material. Filtering and tags are static, so the latest Setup decides the layers for
// every instance.
constexpr int kBackfaceTarget = 49;
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 1.0f};

engine::FilteringSettings DefaultFiltering() {
  engine::FilteringSettings filtering;
  filtering.renderQueueRange = engine::RenderQueueRange::Opaque();
  // -1 has all bits set, so no layer is left out.
  filtering.layerMask = -1;
  filtering.renderingLayerMask = 0xFFFFFFFFu;
  filtering.batchLayerMask = 0xFFFFFFFFu;
  filtering.excludeMotionVectorObjects = false;
  filtering.sortingLayerRange = engine::SortingLayerRange{};
  return filtering;
}

int TargetId() { return ReflectionShaderIds::Id(kBackfaceTarget); }

}  // namespace

engine::FilteringSettings& ReflectionDataPass::Filtering() {
  static engine::FilteringSettings filtering = DefaultFiltering();
  return filtering;
}

std::vector<engine::ShaderTagId>& ReflectionDataPass::ShaderTags() {
  static std::vector<engine::ShaderTagId> tags;
  return tags;
}

// Puts the shared state back to its defaults. The tags stay empty until the constructor, which
// fills them, runs again.
void ReflectionDataPass::Reset() {
  Filtering() = DefaultFiltering();
  ShaderTags().clear();
}

ReflectionDataPass::ReflectionDataPass() {
  profilingName = reflection_names::kDataPassProfile;
  EnsureHandle();
  // The list is shared, so a second instance would otherwise append the same three tags and leave
  // six.
  ShaderTags().clear();
  for (const char* tag : reflection_names::kDataPassTags) ShaderTags().push_back(engine::ShaderTagId::Of(tag));
  // This also widens the layers of passes that already exist, until the next Setup narrows them.
  Filtering() = DefaultFiltering();
}

void ReflectionDataPass::EnsureHandle() {
  if (!depthHandle_) {
    // The handle wraps the identifier of the same property id under which the temporary target is
    // requested, so both refer to one texture.
    depthHandle_ = engine::RTHandles::Alloc(engine::RenderTargetIdentifier::Property(TargetId()),
                                            reflection_names::kBackfaceHandle);
  }
}

void ReflectionDataPass::Setup(ReflectionSettings* settings) {
  renderPassEvent = engine::RenderPassEvent::BeforeRenderingOpaques;
  settings_ = settings;
  // Without settings the mask is -1 and all layers are drawn.
  Filtering().layerMask = settings != nullptr ? settings->BackfaceLayers.Value() : -1;
}

engine::RenderTextureDescriptor ReflectionDataPass::TargetDescription(
    const engine::RenderTextureDescriptor& cameraTarget) const {
  const ReflectionSettings* settings = settings_.Get();
  // The lower bound of 1 covers missing settings and prevents a division by zero. A 1920 x 1080
  // camera target with Downsample 2 gives 960 x 540; the integer division drops any remainder.
  const int downsample = std::max(1, settings != nullptr ? settings->Downsample.Value() : 1);
  engine::RenderTextureDescriptor description = cameraTarget;
  description.width = cameraTarget.width / downsample;
  description.height = cameraTarget.height / downsample;
  description.colorFormat = engine::RenderTextureFormat::Depth;
  description.SetDepthBufferBits(24);
  // Set explicitly because the copied camera description may ask for several samples.
  description.msaaSamples = 1;
  return description;
}

engine::Material* ReflectionDataPass::EnsureOverrideMaterial() {
  // The material is reused while its reference is live; otherwise a new one is made.
  if (engine::Material* material = overrideMaterial_.Get()) return material;
  const engine::Shader* shader = engine::Shader::Find(reflection_names::kBackfaceShader);
  if (shader == nullptr) {
    // The shader is searched for again on each call, so one that turns up later is still used,
    // while the flag keeps a lasting miss from logging every time.
    if (!reportedMissingShader_) {
      reportedMissingShader_ = true;
      engine::Debug::LogError(std::string("ReflectionDataPass: shader '") + reflection_names::kBackfaceShader +
                              "' not found; the backface depth stays cleared");
    }
    return nullptr;
  }
  // Lowering the flag lets a later miss be reported again.
  reportedMissingShader_ = false;
  overrideMaterial_ = engine::Material::Create(reflection_names::kBackfaceShader, shader->Name());
  return overrideMaterial_.Get();
}

void ReflectionDataPass::Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTarget) {
  cmd.GetTemporaryRT(TargetId(), TargetDescription(cameraTarget), engine::FilterMode::Point);
  // The temporary target has to be requested before it is bound and rendered to. depthHandle_ is
  // dereferenced just below, so after Dispose, EnsureHandle must run before this.
  cmd.SetGlobalTexture(TargetId(), depthHandle_->NameId());
  ConfigureTarget(depthHandle_.Get());
  ConfigureClear(engine::ClearFlag::All, kClear);
}

void ReflectionDataPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& data) {
  std::unique_ptr<engine::CommandBuffer> cmd = engine::CommandBufferPool::Get(profilingName);
  context.ExecuteCommandBuffer(*cmd);
  // Emptied after being submitted, so that the second submission below does not repeat its
  // commands.
  cmd->Clear();
  // Without the override material nothing is drawn: the target keeps its clear.
  if (engine::Material* material = EnsureOverrideMaterial()) {
    engine::DrawingSettings drawing;
    drawing.shaderPassNames = ShaderTags();
    drawing.sortingCriteria = engine::SortingCriteria::CommonOpaque;
    drawing.camera = data.cameraData.camera;
    drawing.overrideMaterial = material;
    drawing.overrideMaterialPassIndex = 0;
    context.DrawRenderers(data.cullResults, drawing, Filtering());
  }
  context.ExecuteCommandBuffer(*cmd);
  engine::CommandBufferPool::Release(std::move(cmd));
}

void ReflectionDataPass::RecordRenderGraph(engine::RenderGraph& graph, engine::FrameData& frame) {
  ReflectionDataPassData* data = nullptr;
  auto builder = graph.AddUnsafePass(profilingName, data);
  // The result leaves through a global texture, a use the graph does not see as a dependency, so
  // it could otherwise drop the pass.
  builder.AllowPassCulling(false);
  // ExecutePass receives only this data and the context, so the camera description has to be
  // stored while recording.
  data->cameraTargetDescriptor = frame.camera.cameraTargetDescriptor;
  // Without a material the list stays at its default, but the pass is still recorded, so the
  // target is cleared and published all the same.
  if (engine::Material* material = EnsureOverrideMaterial()) {
    engine::DrawingSettings drawing;
    drawing.shaderPassNames = ShaderTags();
    drawing.sortingCriteria = engine::SortingCriteria::CommonOpaque;
    drawing.camera = frame.camera.camera;
    drawing.overrideMaterial = material;
    drawing.overrideMaterialPassIndex = 0;
    data->rendererList = graph.CreateRendererList({frame.rendering.cullResults, drawing, Filtering()});
    // Declares the list to the graph as an input of this pass.
    builder.UseRendererList(data->rendererList);
  }
  // The function runs after recording and captures this, so the pass object must live until the
  // graph has executed.
  builder.SetRenderFunc(
      [this](ReflectionDataPassData& d, engine::UnsafeGraphContext& context) { ExecutePass(d, context); });
}

void ReflectionDataPass::ExecutePass(ReflectionDataPassData& data, engine::UnsafeGraphContext& context) {
  engine::CommandBuffer& cmd = context.cmd;
  // There is no Configure call on this path, so the target is requested, published, bound and
  // cleared here, in that order, before the draw.
  cmd.GetTemporaryRT(TargetId(), TargetDescription(data.cameraTargetDescriptor), engine::FilterMode::Point);
  cmd.SetGlobalTexture(TargetId(), depthHandle_->NameId());
  cmd.SetRenderTarget(engine::RenderTargetIdentifier::Property(TargetId()));
  cmd.ClearRenderTarget(engine::ClearFlag::All, kClear, 1.0f, 0);
  cmd.DrawRendererList(data.rendererList);  // an invalid list draws nothing
}

void ReflectionDataPass::OnCameraCleanup(engine::CommandBuffer* cmd) {
  // Pairs with the GetTemporaryRT of either path, using the same id.
  if (cmd != nullptr) cmd->ReleaseTemporaryRT(TargetId());
}

// Releases the handle only; the override material is left as it is.
void ReflectionDataPass::Dispose() { engine::RTHandles::Release(depthHandle_.Get()); }

}  // namespace gamecore
