// ReflectionSettings: the volume component that configures the screen-space reflections. Level
// designers place volumes carrying it; the passes read the camera's blended copy every frame.
#pragma once

#include "engine/render/volume.h"
#include "engine/render/volume_parameter.h"

namespace gamecore {

class ReflectionSettings : public engine::VolumeComponentOf<ReflectionSettings> {
 public:
  ReflectionSettings();

  engine::IntParameter TracingMode{0};
  engine::ClampedFloatParameter Intensity{0.0f, 0.0f, 2.0f};
  engine::BoolParameter SceneViewEnabled{true};
  engine::IntParameter FadeMode{0};
  engine::ClampedIntParameter MaxSteps{16, 4, 256};
  engine::FloatParameter MaxDistance{24.0f};
  engine::FloatParameter Thickness{0.3f};
  engine::ClampedIntParameter RefineSteps{6, 0, 16};
  engine::BoolParameter RefineEnabled{false};
  engine::ClampedFloatParameter StepSize{0.05f, 0.005f, 1.0f};
  engine::ClampedFloatParameter EdgeFade{0.3f, 0.0f, 1.0f};
  engine::BoolParameter JitterEnabled{false};
  engine::BoolParameter BackfaceDepthEnabled{false};
  engine::ClampedFloatParameter BackfaceThickness{0.16f, 0.01f, 1.0f};
  engine::LayerMaskParameter BackfaceLayers{-1};
  engine::ClampedIntParameter Downsample{1, 1, 4};
  engine::FloatParameter JitterScale{0.03f};
  engine::BoolParameter TemporalEnabled{false};
  engine::FloatParameter TemporalWeight{1.0f};
  engine::ClampedFloatParameter Roughness{0.0f, 0.0f, 1.0f};
  engine::ClampedFloatParameter FadeStart{0.0f, 0.0f, 1.0f};
  engine::ClampedFloatParameter FadeEnd{1.0f, 0.0f, 1.0f};
  engine::AnimationCurveParameter FadeCurveA;
  engine::AnimationCurveParameter FadeCurveB;
  engine::ClampedFloatParameter ReflectivityScale{0.75f, 0.0f, 1.0f};
  engine::FloatParameter ReflectivityPower{2.0f};
  engine::ClampedFloatParameter ContactBlend{0.0f, 0.0f, 0.3f};
  engine::ClampedFloatParameter ContactSoftness{0.0f, 0.0f, 1.0f};
  engine::BoolParameter ProbeFallback{true};
  engine::FloatParameter FresnelPower{15.0f};
  engine::ClampedFloatParameter ProbeBlend{0.0f, 0.0f, 1.0f};
  // The cubemap edge is 2^(value + 4), clamped to 16..8192.
  engine::IntParameter ProbeResolution{6};
  engine::IntParameter ProbeRefreshMode{0};
  engine::FloatParameter ProbeRefreshInterval{3.0f};  // seconds
  engine::IntParameter ProbeBlendMode{1};
  engine::TextureParameter CustomCubemap;
  engine::FloatParameter DistanceFadeStart{0.0f};
  engine::FloatParameter DistanceFadeEnd{1.0f};
  engine::BoolParameter UseBounds{false};
  engine::Vector3Parameter BoundsMin{{-10000.0f, -10000.0f, -10000.0f}};
  engine::Vector3Parameter BoundsMax{{10000.0f, 10000.0f, 10000.0f}};
  engine::ClampedFloatParameter NormalBias{1.1f, 0.5f, 2.0f};
  engine::ClampedFloatParameter NormalScale{1.5f, 0.1f, 10.0f};
  engine::FloatParameter ReflectivityBias{0.0f};
  engine::FloatParameter ScreenEdgeFade{0.0f};
  engine::ClampedFloatParameter Sharpness{0.25f, 0.0f, 4.0f};
  engine::ClampedIntParameter BlurDownsample{1, 1, 8};
  engine::Vector2Parameter NormalStrength{{1.0f, 1.0f}};
  engine::IntParameter CompositeMode{0};
  // Reaches slightly outside 0..1 on purpose.
  engine::ClampedFloatParameter SmoothnessThreshold{0.5f, -0.01f, 1.01f};
  engine::BoolParameter LowPrecision{false};
  engine::BoolParameter DebugView{false};
  engine::BoolParameter StencilTestEnabled{false};
  engine::IntParameter StencilReference{1};
  // The engine's comparison functions 0..8 (8 passes always); 6 is not-equal.
  engine::IntParameter StencilCompare{6};
  engine::BoolParameter SurfacesEnabled{false};
  engine::LayerMaskParameter SurfaceLayers{-1};
  engine::BoolParameter IgnoreGBuffer{false};

  // The cache keys of the main pass's two fade-curve textures; -1 makes it rebuild them.
  static inline float FadeCurveAKey = 0.0f;
  static inline float FadeCurveBKey = 0.0f;

  // Intensity and FadeEnd both strictly above 0.
  bool IsActive() const;
  bool IsTileCompatible() const { return true; }
  // The inspector's validation: the "at least" limits, curve keys and a new probe capture.
  void OnValidate();
  // Overrides the quality parameters for level 10, 20, 30, 35 or 40 (raw values); any level
  // marks the surfaces changed.
  void ApplyQualityPreset(int level);

  static void Reset();
};

}  // namespace gamecore
