// The scriptable render pipeline: passes, renderer features, the renderer that runs them per
// camera, and the pipeline itself. One renderer exists per runtime while a pipeline asset is in
// use: made (its features' Create) the first time a camera renders in that runtime, disposed
// (their Dispose) when the asset in use changes or goes away, or the runtime ends. Every frame's render step
// renders each enabled camera in enable order: the camera's volume stack is blended and made
// current, the camera is culled, each active feature adds its passes, the passes are sorted by
// event (stably) and run on the chosen path — the render graph, or the older configure and
// execute path with each pass's camera cleanup — and what the camera's passes left of their
// temporary targets is freed when the camera ends. The last camera's stack stays current after
// its render.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/render/render_graph.h"
#include "engine/render/rt_handle.h"

namespace engine {

class ScriptableRenderer;

struct CameraData {
  Ref<Camera> camera;
  Camera::Type cameraType = Camera::Type::Game;
  RenderTextureDescriptor cameraTargetDescriptor;
  bool postProcessEnabled = true;
};

struct RenderingData {
  CullingResults cullResults;
  CameraData cameraData;
};

struct LightData {};

// The frame's textures on the render graph path: the active colour always; depth, normals and
// motion vectors once a pass has asked for them (ConfigureInput); the three G-buffer slots
// when the asset renders deferred.
struct UniversalResourceData {
  TextureHandle activeColorTexture;
  TextureHandle cameraDepthTexture;
  TextureHandle cameraNormalsTexture;
  TextureHandle motionVectorColor;
  std::array<TextureHandle, 3> gBuffer;
};

// The frame's data as the render graph path reads it.
struct FrameData {
  RenderingData rendering;
  CameraData camera;
  LightData light;
  UniversalResourceData resources;
};

class ScriptableRenderPass {
 public:
  virtual ~ScriptableRenderPass() = default;

  int renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
  std::string profilingName;

  // The older path, per camera: set-up, configure, execute; cleanup after every pass ran.
  virtual void OnCameraSetup(CommandBuffer& /*cmd*/, RenderingData& /*data*/) {}
  virtual void Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*cameraTarget*/) {}
  virtual void Execute(ScriptableRenderContext& /*context*/, RenderingData& /*data*/) {}
  virtual void OnCameraCleanup(CommandBuffer* /*cmd*/) {}
  // The render-graph path.
  virtual void RecordRenderGraph(RenderGraph& /*graph*/, FrameData& /*frame*/) {}

  // Older path: the target and clear the renderer binds after Configure.
  void ConfigureTarget(const RTHandle* handle);
  void ConfigureClear(int clearFlags, Color color);
  // Asks for camera inputs (logged); on the render graph the frame then provides their textures.
  void ConfigureInput(int inputs);
  int Input() const { return input_; }

 private:
  friend class ScriptableRenderer;
  ScriptableRenderer* graphRenderer_ = nullptr;  // while recording on the render graph
  UniversalResourceData* graphResources_ = nullptr;
  bool hasTarget_ = false;
  RenderTargetIdentifier target_;
  int clearFlags_ = ClearFlag::None;
  Color clearColor_;
  int input_ = ScriptableRenderPassInput::None;
};

// A renderer feature asset: held by the pipeline assets that list it, created and disposed with
// the renderer made from such an asset. Its active switch starts on; an inactive feature adds no
// pass.
class ScriptableRendererFeature : public Object {
 public:
  ScriptableRendererFeature() = default;
  explicit ScriptableRendererFeature(std::string name) : Object(std::move(name)) {}
  ~ScriptableRendererFeature() override = default;

  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  virtual void Create() = 0;
  virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) = 0;
  virtual void Dispose(bool /*disposing*/) {}

 private:
  bool active_ = true;
};

class ScriptableRenderer {
 public:
  // Creates every feature of the asset.
  explicit ScriptableRenderer(RenderPipelineAsset& asset);
  // Disposes every feature.
  ~ScriptableRenderer();
  ScriptableRenderer(const ScriptableRenderer&) = delete;
  ScriptableRenderer& operator=(const ScriptableRenderer&) = delete;

  void EnqueuePass(ScriptableRenderPass* pass);
  void RenderCamera(Camera& camera);
  RenderPipelineAsset& Asset() const { return asset_; }
  // The camera colour target the older path's passes write.
  RenderTargetIdentifier cameraColorTargetHandle() const { return RenderTargetIdentifier::Camera(); }

  // Which frame texture a handle stands for.
  enum class FrameTexture : int { Color, Depth, Normals, Motion, GBuffer0, GBuffer1, GBuffer2 };
  // The renderer's handle of a frame texture (made on first use, released with the renderer).
  RTHandle* FrameTextureHandle(FrameTexture texture);
  // Makes the handles of the requested inputs valid in the frame's resources.
  void ProvideInputs(UniversalResourceData& resources, int inputs);
  // The older path: the requested inputs' textures as global shader textures by their names.
  void ProvideGlobalInputs(int inputs);

 private:
  RenderPipelineAsset& asset_;
  std::array<Ref<RTHandle>, 7> frameTextures_;
  std::vector<ScriptableRenderPass*> passes_;  // the camera's, in enqueue order
};

// Renders with the pipeline asset in use, GraphicsSettings::CurrentRenderPipeline (the active
// quality level's asset, else the default one). When that asset changes, the renderer made from
// the old one is disposed at once and the next render makes one from the new asset.
class RenderPipeline {
 public:
  // The current runtime's renderer for the asset in use (made on first use); none without an
  // asset or runtime.
  static ScriptableRenderer* Renderer();
  // Called when the asset in use may have changed (quality levels, their assets, the default).
  static void OnAssetInUseChanged();
  // Called by a pipeline asset that is going away: the renderer made from it is disposed first.
  static void OnAssetDestroyed(const RenderPipelineAsset* asset);
  // Renders every enabled camera (the frame's render step does this).
  static void RenderCameras();
  // Makes sure the current runtime renders every frame while an asset is set.
  static void EnsureFrameStep();
  static void Reset();
};

}  // namespace engine
