// ReflectionPass: the main pass of the screen-space reflections. So far its set-up finds the
// camera's blended settings, decides whether the effect runs and takes the feature's event, and
// the pass names the camera inputs it needs; the materials, textures and the frame's drawing
// come later.
#pragma once

#include "engine/render/render_pipeline.h"
#include "gamecore/presentation/reflections/reflection_settings.h"

namespace gamecore {

class ReflectionsRendererFeature;

// What the older recording path hands the pass's frame routine.
struct ReflectionPassData {};

class ReflectionPass : public engine::ScriptableRenderPass {
 public:
  ReflectionPass();

  // True when the effect runs for this camera and frame: settings in the current volume stack,
  // Intensity and FadeEnd above 0. Stores the settings (also when there are none), then the
  // feature and renderer, and takes the feature's PassEvent.
  bool Setup(engine::ScriptableRenderer& renderer, ReflectionsRendererFeature& feature);
  // Depth; normals when the last feature asks for them without the G-buffer; motion vectors
  // while temporal filtering is on and the application plays.
  int GetRequiredInput() const;
  // The older path's per-camera set-up: asks for those inputs.
  void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& data) override;
  void Dispose();

  engine::ScriptableRenderer* Renderer() const { return renderer_; }
  ReflectionPassData& PassData() { return passData_; }

  // Shared by every pass: the settings and feature of the last Setup.
  static engine::Ref<ReflectionSettings>& CurrentSettings();
  static inline ReflectionsRendererFeature* CurrentFeature = nullptr;

  static void Reset();

 private:
  engine::ScriptableRenderer* renderer_ = nullptr;
  ReflectionPassData passData_;
};

}  // namespace gamecore
