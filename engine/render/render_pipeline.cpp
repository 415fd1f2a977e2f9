// The renderer's per-camera run and the pipeline's per-runtime renderer.
#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <variant>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera_render_data.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"

namespace engine {
namespace {

// Keeps one renderer for the current runtime and runs it over the cameras. EnsureFrameStep
// registers a render step that calls RenderCameras, which gets the renderer from Renderer and
// hands it each camera in turn. The static state holds only weak pointers: frame steps own the
// renderer's holder and the step token, so both go when the runtime drops its steps. RenderCamera
// needs its log record open before features and passes run, because their commands go to whichever
// record is current.
RenderSettingsRecord SettingsInForce(const RenderPipelineAsset& asset, const Camera& camera) {
  RenderSettingsRecord settings;
  settings.asset = asset.Id();
  settings.renderScale = asset.RenderScale();
  settings.msaaSampleCount = asset.MsaaSampleCount();
  settings.shadowDistance = asset.ShadowDistance();
  settings.shadowCascadeCount = asset.ShadowCascadeCount();
  // get_if gives null when the member holds another type, and the record then keeps its default.
  // The pointer refers into the asset's own table, so nothing is copied before the read.
  if (const bool* on = std::get_if<bool>(&asset.GetMember(RenderPipelineAsset::kMainShadows))) {
    settings.mainLightShadows = *on;
  }
  if (const auto* texels = std::get_if<ShadowResolution>(&asset.GetMember(RenderPipelineAsset::kMainShadowResolution))) {
    settings.mainLightShadowResolution = static_cast<int>(*texels);
  }
  if (const auto* data = camera.GetComponent<CameraRenderData>()) settings.cameraRendersShadows = data->RenderShadows();
  return settings;
}

// The renderer of one runtime; a frame step of that runtime holds it, so it is disposed with
// the runtime at the latest.
struct Holder {
  // Compared by address to tell runtimes apart; the holder never calls through it.
  Runtime* runtime = nullptr;
  std::unique_ptr<ScriptableRenderer> renderer;
};

struct PipelineState {
  // Weak, so that this static does not keep a renderer alive after its runtime's steps are gone.
  std::weak_ptr<Holder> holder;
  // Held by the render step of the runtime that has one; expired once that runtime is gone.
  std::weak_ptr<int> stepToken;
};

PipelineState& State() {
  static PipelineState state;
  return state;
}

// Gives back the live holder if it belongs to the current runtime, else starts an empty one. A
// holder of another runtime may still be owned by that runtime's steps, so its renderer is reset
// explicitly instead of waiting for the last reference.
std::shared_ptr<Holder> HolderForNow() {
  Runtime* runtime = Runtime::TryCurrent();
  std::shared_ptr<Holder> holder = State().holder.lock();
  if (holder && holder->runtime == runtime) return holder;
  if (holder) holder->renderer.reset();  // another runtime's renderer ends here
  holder = std::make_shared<Holder>();
  holder->runtime = runtime;
  State().holder = holder;
  // The step does no work; its capture is what owns the holder. Without it the holder would die
  // when the caller's pointer does, and the raw pointer Renderer returns would dangle.
  if (runtime != nullptr) runtime->AddFrameStep(FramePhase::AsyncCompletion, [holder] {});
  return holder;
}

}  // namespace

// Replaces the earlier mask instead of adding to it. While the pass is recording on the render
// graph the two pointers are set, so the handles are ready when this returns; at other times only
// the mask and the log change, and the older path reads the mask after OnCameraSetup.
void ScriptableRenderPass::ConfigureInput(int inputs) {
  input_ = inputs;
  RenderCommand command;
  command.kind = RenderCommandKind::ConfigureInput;
  command.inputs = inputs;
  RenderLog::Add(std::move(command));
  if (graphRenderer_ != nullptr && graphResources_ != nullptr) graphRenderer_->ProvideInputs(*graphResources_, inputs);
}

// A null handle withdraws the target: target_ keeps its old value, but the renderer reads it only
// when hasTarget_ is set.
void ScriptableRenderPass::ConfigureTarget(const RTHandle* handle) {
  hasTarget_ = handle != nullptr;
  if (handle != nullptr) target_ = handle->NameId();
}

void ScriptableRenderPass::ConfigureClear(int clearFlags, Color color) {
  clearFlags_ = clearFlags;
  clearColor_ = color;
}

ScriptableRenderer::ScriptableRenderer(RenderPipelineAsset& asset) : asset_(asset) {
  for (const auto& feature : asset_.rendererFeatures) feature->Create();
}

ScriptableRenderer::~ScriptableRenderer() {
  for (const auto& feature : asset_.rendererFeatures) {
    // Caught per feature, so one failing Dispose neither escapes the destructor, which would end
    // the program, nor keeps the later features from being disposed.
    try {
      feature->Dispose(true);
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
  }
  for (Ref<RTHandle>& handle : frameTextures_) RTHandles::Release(handle.Get());
}

RTHandle* ScriptableRenderer::FrameTextureHandle(FrameTexture texture) {
  // The order must match FrameTexture, since one index picks both name and slot: Normals is 2,
  // giving "_FrameNormals" and slot 2.
  static constexpr const char* kNames[] = {"_FrameColor",   "_FrameDepth",    "_FrameNormals", "_FrameMotion",
                                           "_FrameGBuffer0", "_FrameGBuffer1", "_FrameGBuffer2"};
  const auto index = static_cast<std::size_t>(texture);
  Ref<RTHandle>& slot = frameTextures_[index];
  if (!slot) {
    const RenderTargetIdentifier identifier = texture == FrameTexture::Color
                                                  ? RenderTargetIdentifier::Camera()
                                                  : RenderTargetIdentifier::Property(Material::PropertyToId(kNames[index]));
    slot = RTHandles::Alloc(identifier, kNames[index]);
  }
  return slot.Get();
}

void ScriptableRenderer::ProvideGlobalInputs(int inputs) {
  const auto provide = [&](int flag, FrameTexture texture) {
    if ((inputs & flag) == 0) return;
    RTHandle* handle = FrameTextureHandle(texture);
    Shader::SetGlobalTexture(handle->NameId().propertyId, handle);
  };
  provide(ScriptableRenderPassInput::Depth, FrameTexture::Depth);
  provide(ScriptableRenderPassInput::Normal, FrameTexture::Normals);
  provide(ScriptableRenderPassInput::Motion, FrameTexture::Motion);
}

// Only the requested handles are written. The resources are shared by the camera's passes, so what
// an earlier pass asked for stays valid for later ones.
void ScriptableRenderer::ProvideInputs(UniversalResourceData& resources, int inputs) {
  if ((inputs & ScriptableRenderPassInput::Depth) != 0) resources.cameraDepthTexture.handle = FrameTextureHandle(FrameTexture::Depth);
  if ((inputs & ScriptableRenderPassInput::Normal) != 0) {
    resources.cameraNormalsTexture.handle = FrameTextureHandle(FrameTexture::Normals);
  }
  if ((inputs & ScriptableRenderPassInput::Motion) != 0) resources.motionVectorColor.handle = FrameTextureHandle(FrameTexture::Motion);
}

// The list does not own the pass, which must live until the camera's render ends. A pass enqueued
// twice runs twice.
void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
  if (pass != nullptr) passes_.push_back(pass);
}

void ScriptableRenderer::RenderCamera(Camera& camera) {
  passes_.clear();
  RenderingData data;
  data.cameraData.camera = &camera;
  data.cameraData.cameraType = camera.cameraType;
  data.cameraData.cameraTargetDescriptor = camera.TargetDescriptor();
  data.cameraData.postProcessEnabled = camera.renderPostProcessing;

  VolumeStack& stack = VolumeManager::StackOf(camera);
  VolumeManager::Update(stack);
  VolumeManager::SetCurrentStack(&stack);
  data.cullResults = Cull(camera);

  CameraRenderRecord record;
  record.frame = Time::FrameCount();
  record.camera = camera.Id();
  record.cameraType = static_cast<int>(camera.cameraType);
  record.descriptor = data.cameraData.cameraTargetDescriptor;
  record.renderGraph = asset_.renderGraphEnabled;
  record.settings = SettingsInForce(asset_, camera);
  RenderLog::BeginCamera(std::move(record));

  try {
    for (const auto& feature : asset_.rendererFeatures) {
      if (feature->IsActive()) feature->AddRenderPasses(*this, data);
    }
    // Stable, so equal events keep enqueue order: A at 5, B at 2 and C at 5 run as B, A, C.
    std::stable_sort(passes_.begin(), passes_.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
      return a->renderPassEvent < b->renderPassEvent;
    });
    // Recorded after the sort, so the index later given to SetCurrentPass finds the same pass in
    // this list.
    for (ScriptableRenderPass* pass : passes_) RenderLog::Current()->passes.push_back({pass->profilingName, pass->renderPassEvent});

    if (asset_.renderGraphEnabled) {
      RenderGraph graph;
      // The frame takes copies of the rendering and camera data and starts with no textures, so
      // handles from one camera do not reach the next.
      FrameData frame{data, data.cameraData, {}, {}};
      frame.resources.activeColorTexture.handle = FrameTextureHandle(FrameTexture::Color);
      if (asset_.deferredRendering) {
        for (int i = 0; i < 3; ++i) {
          // GBuffer0 is 4 in the enum, so i from 0 to 2 gives the frame textures 4, 5 and 6.
          frame.resources.gBuffer[static_cast<std::size_t>(i)].handle =
              FrameTextureHandle(static_cast<FrameTexture>(static_cast<int>(FrameTexture::GBuffer0) + i));
        }
      }
      for (std::size_t i = 0; i < passes_.size(); ++i) {
        ScriptableRenderPass* pass = passes_[i];
        RenderLog::SetCurrentPass(static_cast<int>(i));
        // Bound only while this pass records. The resources are local to this block, so the
        // pointers are cleared on the normal way out and on a throw alike.
        pass->graphRenderer_ = this;
        pass->graphResources_ = &frame.resources;
        try {
          pass->RecordRenderGraph(graph, frame);
        } catch (...) {
          pass->graphRenderer_ = nullptr;
          pass->graphResources_ = nullptr;
          throw;
        }
        pass->graphRenderer_ = nullptr;
        pass->graphResources_ = nullptr;
      }
      RenderLog::SetCurrentPass(-1);
    } else {
      ScriptableRenderContext context;
      for (std::size_t i = 0; i < passes_.size(); ++i) {
        ScriptableRenderPass* pass = passes_[i];
        RenderLog::SetCurrentPass(static_cast<int>(i));
        CommandBuffer setup(pass->profilingName);
        // Passes outlive a camera, so the last camera's target and clear are dropped before
        // OnCameraSetup or Configure can choose new ones.
        pass->hasTarget_ = false;
        pass->clearFlags_ = ClearFlag::None;
        pass->OnCameraSetup(setup, data);
        ProvideGlobalInputs(pass->Input());
        pass->Configure(setup, data.cameraData.cameraTargetDescriptor);
        // The target is bound before the clear so that the clear applies to it, and the whole
        // buffer is executed before the pass's own Execute.
        if (pass->hasTarget_) setup.SetRenderTarget(pass->target_);
        if (pass->clearFlags_ != ClearFlag::None) setup.ClearRenderTarget(pass->clearFlags_, pass->clearColor_, 1.0f, 0);
        context.ExecuteCommandBuffer(setup);
        pass->Execute(context, data);
      }
      RenderLog::SetCurrentPass(-1);
      CommandBuffer cleanup("Camera cleanup");
      // All cleanups share one buffer, executed once after the last pass and with no pass index
      // set.
      for (ScriptableRenderPass* pass : passes_) pass->OnCameraCleanup(&cleanup);
      context.ExecuteCommandBuffer(cleanup);
    }
  } catch (const std::exception& error) {
    // The failure ends this camera's remaining passes but not the frame: the code below still
    // frees its temporaries and closes its record, and the next camera can render.
    Debug::LogException(error);
  }

  RenderTemporaries::FreeAll(camera.Id());
  RenderLog::EndCamera();
  passes_.clear();
}

ScriptableRenderer* RenderPipeline::Renderer() {
  RenderPipelineAsset* asset = GraphicsSettings::CurrentRenderPipeline();
  if (asset == nullptr || Runtime::TryCurrent() == nullptr) {
    OnAssetInUseChanged();
    return nullptr;
  }
  std::shared_ptr<Holder> holder = HolderForNow();
  // The old renderer goes before the new one is built. Assets may share a feature, and its Dispose
  // must come before the new renderer's Create.
  if (holder->renderer && &holder->renderer->Asset() != asset) holder->renderer.reset();
  if (!holder->renderer) holder->renderer = std::make_unique<ScriptableRenderer>(*asset);
  return holder->renderer.get();
}

// Disposes at once but builds nothing; the next Renderer call does that. With no asset in use the
// comparison is against null, so an existing renderer goes too.
void RenderPipeline::OnAssetInUseChanged() {
  if (std::shared_ptr<Holder> holder = State().holder.lock()) {
    if (holder->renderer && &holder->renderer->Asset() != GraphicsSettings::CurrentRenderPipeline()) {
      holder->renderer.reset();
    }
  }
  EnsureFrameStep();
}

void RenderPipeline::OnAssetDestroyed(const RenderPipelineAsset* asset) {
  if (std::shared_ptr<Holder> holder = State().holder.lock()) {
    if (holder->renderer && &holder->renderer->Asset() == asset) holder->renderer.reset();
  }
}

void RenderPipeline::RenderCameras() {
  ScriptableRenderer* renderer = Renderer();
  if (renderer == nullptr) return;
  for (Camera* camera : Camera::AllCameras()) renderer->RenderCamera(*camera);
}

void RenderPipeline::EnsureFrameStep() {
  Runtime* runtime = Runtime::TryCurrent();
  // A live token means a render step is already registered, so repeated calls do not make cameras
  // render twice a frame.
  if (GraphicsSettings::CurrentRenderPipeline() == nullptr || runtime == nullptr || !State().stepToken.expired()) return;
  // When the runtime ends (and its render step with it), its renderer goes too.
  std::shared_ptr<int> token(new int(0), [](int* p) {
    // Runs when the last copy of the token goes, normally the one in the step below. If the holder
    // went first, the lock fails and there is nothing left to dispose.
    delete p;
    if (std::shared_ptr<Holder> holder = State().holder.lock()) holder->renderer.reset();
  });
  State().stepToken = token;
  runtime->AddFrameStep(FramePhase::Render, [token] { RenderPipeline::RenderCameras(); });
}

// The holder and render step stay, so the next render makes a fresh renderer.
void RenderPipeline::Reset() {
  if (std::shared_ptr<Holder> holder = State().holder.lock()) holder->renderer.reset();
}

}  // namespace engine
