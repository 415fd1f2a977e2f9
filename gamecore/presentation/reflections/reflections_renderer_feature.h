// ReflectionsRendererFeature: plugs the screen-space reflections into the render pipeline. The
// pipeline creates it once per renderer, asks it for passes per camera and frame, and disposes
// it with the renderer. It owns the main, backface-depth and mask passes, decides per camera
// which run, keeps the static registry of renderer groups and finds the scene's probe capture.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/render_pipeline.h"
#include "gamecore/presentation/reflections/reflection_data_pass.h"
#include "gamecore/presentation/reflections/reflection_mask_pass.h"
#include "gamecore/presentation/reflections/reflection_pass.h"
#include "gamecore/presentation/reflections/reflection_probe_capture.h"
#include "gamecore/presentation/reflections/reflection_renderer_group.h"

namespace gamecore {

class ReflectionsRendererFeature : public engine::ScriptableRendererFeature {
 public:
  ReflectionsRendererFeature() = default;
  ~ReflectionsRendererFeature() override;

  // The main pass's event (after transparent objects).
  int PassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
  bool UseGBuffer = false;
  bool UseNormals = false;
  bool UseMask = false;
  bool RunWithoutPostProcessing = true;
  // The camera's own object layer must be in it.
  int CameraLayers = -1;

  std::unique_ptr<ReflectionPass> MainPass;
  std::unique_ptr<ReflectionDataPass> DataPass;
  std::unique_ptr<ReflectionMaskPass> MaskPass;
  // Found lazily; may be none.
  engine::Ref<ReflectionProbeCapture> ProbeCapture;

  // The global switch: while false no pass is added.
  static inline bool Enabled = true;
  // Recomputed from the running feature at the start of every AddRenderPasses.
  static inline bool GBufferActive = false;
  static inline bool MaskActive = false;
  static inline bool NormalsActive = false;
  // Registered groups, without duplicates, in registration order.
  static std::vector<engine::Ref<ReflectionRendererGroup>>& Groups();

  // Makes each pass that does not exist yet (the mask pass at event 250); an existing pass whose
  // target handle was released by a disposal gets a new one.
  void Create() override;
  void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& data) override;
  // Fills ProbeCapture when it is none: any capture in the loaded scenes (inactive included),
  // else the one on the main camera's object.
  void FindProbeCapture();
  // Disposes the main pass, releases the other two passes' handles, then destroys a live probe
  // capture component at once.
  void Dispose(bool disposing) override;
  // Marks the surfaces changed.
  void OnValidate();

  static void RegisterGroup(ReflectionRendererGroup* group);
  // False when the group was not registered.
  static bool UnregisterGroup(ReflectionRendererGroup* group);

  static void Reset();
};

}  // namespace gamecore
