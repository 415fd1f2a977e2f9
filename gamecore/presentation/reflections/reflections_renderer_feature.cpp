// The feature's creation, per-camera pass choice, probe lookup, disposal and group registry.
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "gamecore/presentation/reflections/reflection_surface.h"

namespace gamecore {

// Chooses for each camera which reflection passes run and queues them on the renderer, and keeps a
// shared list of renderer groups. Create builds the three passes and has to run first, because
// AddRenderPasses queues nothing without a main pass. AddRenderPasses sets the flags for G-buffer,
// mask and normals, filters the camera, and lets the main pass's Setup have the last word. Dispose
// releases the passes' targets, and Reset puts the flags back and empties the group list.
std::vector<engine::Ref<ReflectionRendererGroup>>& ReflectionsRendererFeature::Groups() {
  static std::vector<engine::Ref<ReflectionRendererGroup>> groups;
  return groups;
}

void ReflectionsRendererFeature::Reset() {
  Enabled = true;
  GBufferActive = false;
  MaskActive = false;
  NormalsActive = false;
  Groups().clear();
}

// The shared pointer is cleared only while it still names this feature, so destroying an older
// feature leaves a newer one in place.
ReflectionsRendererFeature::~ReflectionsRendererFeature() {
  if (ReflectionPass::CurrentFeature == this) ReflectionPass::CurrentFeature = nullptr;
}

// Calling this again keeps the existing passes: the data and mask passes only make sure of their
// targets, and the mask pass keeps the event it got when it was made.
void ReflectionsRendererFeature::Create() {
  if (!MainPass) MainPass = std::make_unique<ReflectionPass>();
  if (DataPass) {
    DataPass->EnsureHandle();
  } else {
    DataPass = std::make_unique<ReflectionDataPass>();
  }
  if (MaskPass) {
    MaskPass->EnsureTarget();
  } else {
    MaskPass = std::make_unique<ReflectionMaskPass>();
    MaskPass->renderPassEvent = engine::RenderPassEvent::BeforeRenderingOpaques;
  }
}

void ReflectionsRendererFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& data) {
  if (!Enabled) return;
  // The flags are written before the camera checks, so they change even for a camera that gets no
  // pass. The G-buffer rules out the other two: with UseGBuffer and UseMask both true, MaskActive
  // is false.
  GBufferActive = UseGBuffer;
  MaskActive = UseMask && !UseGBuffer;
  NormalsActive = UseNormals && !UseGBuffer;
  const engine::CameraData& camera = data.cameraData;
  if (!camera.postProcessEnabled && !RunWithoutPostProcessing) return;
  if (camera.cameraTargetDescriptor.colorFormat == engine::RenderTextureFormat::Depth) return;
  const engine::Camera* cameraComponent = camera.camera.Get();
  const int layer = cameraComponent != nullptr ? cameraComponent->GetGameObject().Layer() : 0;
  // The camera's layer picks one bit of the mask: layer 5 tests bit value 32. Without a camera
  // component layer 0 is tested.
  if ((CameraLayers & (1 << layer)) == 0) return;
  if (!MainPass || !MainPass->Setup(renderer, *this)) return;

  ReflectionSettings* settings = ReflectionPass::CurrentSettings().Get();
  if (settings->ProbeBlend.Value() > 0.0f) FindProbeCapture();
  if (MaskActive) renderer.EnqueuePass(MaskPass.get());
  if (settings->BackfaceDepthEnabled.Value()) {
    DataPass->Setup(settings);
    renderer.EnqueuePass(DataPass.get());
  }
  renderer.EnqueuePass(MainPass.get());
}

// A capture that was found is kept while it lives, so the search is not repeated for every camera.
// When neither the scene nor the main camera has one, the next call searches again.
void ReflectionsRendererFeature::FindProbeCapture() {
  if (ProbeCapture) return;
  std::vector<ReflectionProbeCapture*> found = engine::FindObjectsOfType<ReflectionProbeCapture>(true);
  if (!found.empty()) {
    ProbeCapture = found.front();
    return;
  }
  if (engine::Camera* main = engine::Camera::Main()) ProbeCapture = main->GetGameObject().GetComponent<ReflectionProbeCapture>();
}

// The pass objects themselves stay, so a later Create goes through its branches for existing
// passes. The capture is destroyed only while a runtime still exists, as disposal can come after
// it has gone.
void ReflectionsRendererFeature::Dispose(bool /*disposing*/) {
  if (MainPass) MainPass->Dispose();
  if (DataPass) engine::RTHandles::Release(DataPass->DepthHandle());
  if (MaskPass) engine::RTHandles::Release(MaskPass->MaskTarget.Get());
  if (ReflectionProbeCapture* capture = ProbeCapture.Get()) {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) runtime->DestroyImmediate(capture);
  }
}

void ReflectionsRendererFeature::OnValidate() { ReflectionSurface::SurfacesChanged = true; }

void ReflectionsRendererFeature::RegisterGroup(ReflectionRendererGroup* group) {
  auto& groups = Groups();
  const engine::Ref<ReflectionRendererGroup> ref(group);
  if (std::find(groups.begin(), groups.end(), ref) == groups.end()) groups.push_back(ref);
}

bool ReflectionsRendererFeature::UnregisterGroup(ReflectionRendererGroup* group) {
  auto& groups = Groups();
  auto it = std::find_if(groups.begin(), groups.end(),
                         [group](const engine::Ref<ReflectionRendererGroup>& g) { return g.Get() == group; });
  if (it == groups.end()) return false;
  groups.erase(it);
  return true;
}

}  // namespace gamecore
