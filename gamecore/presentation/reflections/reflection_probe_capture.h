// ReflectionProbeCapture: on a camera, captures the sky into a cubemap (culling mask 0, far plane
// just past the near one) or takes the settings' custom cubemap, and publishes it as the
// reflections' probe texture (shared id 8). Captures happen on request: at start-up, on enable,
// on each validation of the settings, and every interval in interval mode.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "gamecore/presentation/reflections/reflection_settings.h"

namespace gamecore {

class ReflectionProbeCapture : public engine::Component {
 public:
  // A capture is pending; the first component whose update sees it on a game camera captures.
  static inline bool RefreshRequested = true;

  // The cubemap edge for a resolution step: 2^(step + 4), clamped to 16..8192 before the
  // conversion to an integer.
  static int CubemapSize(int resolutionStep);

  void ReleaseCubemap();
  void Capture();

  engine::RenderTexture* Cubemap() const { return cubemap_.Get(); }
  ReflectionSettings* Settings() const { return settings_.Get(); }

  static void Reset() { RefreshRequested = true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<engine::RenderTexture> cubemap_;
  double lastCaptureTime_ = 0.0;  // scaled time of the last interval request
  engine::Ref<ReflectionSettings> settings_;
  engine::Ref<engine::Camera> camera_;
};

}  // namespace gamecore
