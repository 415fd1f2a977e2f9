// Probe captures and their cubemap.
#include "gamecore/presentation/reflections/reflection_probe_capture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/render_types.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"

namespace gamecore {
namespace {

// Keeps a cubemap of the camera's background up to date for the reflections, or hands them a
// ready-made one. Update reads the blended settings, turns an elapsed interval into a request, and
// calls Capture when a request meets a game camera. The request flag is static, so the components
// share it and one of them uses it up. Capture publishes its result as a global shader texture,
// while the cubemap belongs to the component, which releases it on disable or when the size
// changes.
constexpr int kProbeTexture = 8;
constexpr int kIntervalMode = 1;
constexpr int kCustomMode = 2;
constexpr int kAllFaces = 63;

}  // namespace

// Step 6 gives 2^10 = 1024; step 0 gives 16, step 9 gives 8192, and anything beyond those stays at
// the limit.
int ReflectionProbeCapture::CubemapSize(int resolutionStep) {
  // Clamped as a float first, so a large step cannot overflow the conversion.
  const double size = std::clamp(std::pow(2.0, static_cast<double>(resolutionStep) + 4.0), 16.0, 8192.0);
  return static_cast<int>(size);
}

void ReflectionProbeCapture::OnEnable() {
  RefreshRequested = true;
  camera_ = GetComponent<engine::Camera>();
}

void ReflectionProbeCapture::OnDisable() { ReleaseCubemap(); }

void ReflectionProbeCapture::ReleaseCubemap() {
  if (engine::RenderTexture* cubemap = cubemap_.Get()) {
    cubemap->Release();
    engine::RenderTexture::Destroy(cubemap);
  }
}

void ReflectionProbeCapture::Update() {
  engine::VolumeStack* stack = engine::VolumeManager::CurrentStack();
  engine::Camera* camera = camera_.Get();
  settings_ = stack != nullptr ? stack->GetComponent<ReflectionSettings>() : nullptr;
  const ReflectionSettings* settings = settings_.Get();
  if (settings == nullptr || !(settings->ProbeBlend.Value() > 0.0f) || camera == nullptr) return;
  // The last time starts at 0, so the first interval request comes once scaled time reaches the
  // interval.
  if (settings->ProbeRefreshMode.Value() == kIntervalMode &&
      engine::Time::ScaledTime() - lastCaptureTime_ >= settings->ProbeRefreshInterval.Value()) {
    lastCaptureTime_ = engine::Time::ScaledTime();
    RefreshRequested = true;
  }
  // On a camera of another type the request stays pending.
  if (RefreshRequested && camera->cameraType == engine::Camera::Type::Game) {
    RefreshRequested = false;
    Capture();
  }
}

void ReflectionProbeCapture::Capture() {
  const ReflectionSettings* settings = settings_.Get();
  const int probeTexture = ReflectionShaderIds::Id(kProbeTexture);
  // Custom mode returns before the camera or the component's own cubemap is touched.
  if (settings != nullptr && settings->ProbeRefreshMode.Value() == kCustomMode) {
    engine::Shader::SetGlobalTexture(probeTexture, settings->CustomCubemap.Value().Get());
    return;
  }
  engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return;
  // Both values are changed only for the capture and must be put back after RenderToCubemap, or
  // the camera would go on drawing no layers.
  const int cullingMask = camera->cullingMask;
  const float farClip = camera->farClipPlane;
  camera->cullingMask = 0;
  camera->farClipPlane = camera->nearClipPlane + 0.1f;
  const int size = CubemapSize(settings != nullptr ? settings->ProbeResolution.Value() : 6);
  if (!cubemap_ || cubemap_->Width() != size) {
    ReleaseCubemap();
    cubemap_ = engine::RenderTexture::CreateCube(size, 0, engine::RenderTextureFormat::Default);
  }
  camera->RenderToCubemap(cubemap_.Get(), kAllFaces);
  engine::Shader::SetGlobalTexture(probeTexture, cubemap_.Get());
  camera->cullingMask = cullingMask;
  camera->farClipPlane = farClip;
}

}  // namespace gamecore
