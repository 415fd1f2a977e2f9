// ReflectionPass: the main pass of the screen-space reflections. Per camera and frame its Setup
// finds the camera's blended settings, decides whether the effect runs, makes the shared
// materials and lookup textures on demand and writes the settings into the reflection material;
// its frame routine (on the older path or the render graph) then records the whole effect into
// one command buffer: working size and jitter, the surfaces and renderer groups, the trace, the
// temporal step with a per-camera history, the blur pyramid, the composite and the releases.
//
// The fullscreen quad's six indices are (0, 1, 2, 2, 1, 3) over the corners (-1, -1), (-1, 1),
// (1, -1), (1, 1): both triangles wind the same way, which the reflection shader's culling
// expects.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/animation_curve.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "gamecore/presentation/reflections/reflection_settings.h"

namespace gamecore {

class ReflectionsRendererFeature;

// What the frame routine records from: the older path reuses the pass's own record each frame,
// the render graph fills the one it hands out.
struct ReflectionPassData {
  engine::CommandBuffer* commandBuffer = nullptr;
  engine::Ref<engine::Camera> camera;
  engine::RenderTextureDescriptor cameraTargetDescriptor;
  engine::RenderTargetIdentifier colorTarget;
  // Render graph only.
  engine::TextureHandle activeColor;
  engine::TextureHandle cameraDepth;
  engine::TextureHandle cameraNormals;
  engine::TextureHandle motionVectors;
  std::array<engine::TextureHandle, 3> gBuffer;
};

class ReflectionPass : public engine::ScriptableRenderPass {
 public:
  ReflectionPass();

  // True when the effect runs for this camera and frame (settings in the current volume stack,
  // Intensity and FadeEnd above 0, and the reflection shader found); then the materials and
  // textures exist and hold this camera's values.
  bool Setup(engine::ScriptableRenderer& renderer, ReflectionsRendererFeature& feature);
  // Depth; normals when the last feature asks for them without the G-buffer; motion vectors
  // while temporal filtering is on and the application plays.
  int GetRequiredInput() const;
  // The older path's per-camera set-up: asks for those inputs.
  void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& data) override;
  // The older path: game cameras, and scene views while the settings allow them.
  void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& data) override;
  // The render graph: every camera that reached the feature.
  void RecordRenderGraph(engine::RenderGraph& graph, engine::FrameData& frame) override;
  // Bakes the two fade curves (when their keys changed) and binds them globally.
  void UpdateCurveTextures();
  // Fills one 256 × 1 lookup texture from the curve unless the key still matches.
  void BakeCurveTexture(engine::Ref<engine::Texture2D>& texture, const engine::AnimationCurve& curve, float& cachedKey);
  // Destroys the materials, the histories and the curve textures (the noise texture, the quad
  // and the level ids stay).
  void Dispose();

  // The frame routine.
  static void ExecutePass(ReflectionPassData& data);
  // Source to destination through the fullscreen quad with the reflection material's pass.
  static void Blit(engine::CommandBuffer& cmd, engine::RenderTargetIdentifier source,
                   engine::RenderTargetIdentifier destination, int pass);
  static void RenderAuxiliaryTarget(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& working);
  // Built when missing (or destroyed).
  static engine::Mesh* GetFullscreenQuad();

  engine::ScriptableRenderer* Renderer() const { return renderer_; }
  ReflectionPassData& PassData() { return passData_; }
  engine::Texture2D* NoiseTexture() const { return noiseTexture_.Get(); }
  engine::Texture2D* CurveTextureA() const { return curveTextureA_.Get(); }
  engine::Texture2D* CurveTextureB() const { return curveTextureB_.Get(); }

  // Shared by every pass.
  static engine::Ref<engine::Material>& ReflectionMaterial();
  static engine::Ref<engine::Material>& GroupMaterial();
  static engine::Ref<ReflectionSettings>& CurrentSettings();
  static inline ReflectionsRendererFeature* CurrentFeature = nullptr;
  static std::array<engine::Plane, 6>& FrustumPlanes();
  // The blur levels' property ids; empty until the first Setup that reaches them.
  static std::vector<int>& LevelIds();
  // One history per camera, keyed by the camera's id (a destroyed camera's entry goes before
  // the next lookup).
  struct History {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RenderTexture> texture;
  };
  static std::map<engine::ObjectId, History>& HistoryTextures();
  static engine::Ref<engine::Mesh>& FullscreenQuad();

  static void Reset();

 private:
  engine::ScriptableRenderer* renderer_ = nullptr;
  engine::Ref<engine::Texture2D> noiseTexture_;
  engine::Ref<engine::Texture2D> curveTextureA_;
  engine::Ref<engine::Texture2D> curveTextureB_;
  ReflectionPassData passData_;
  std::vector<engine::Color> curveSamples_;
  bool reportedMissingShader_ = false;
};

}  // namespace gamecore
