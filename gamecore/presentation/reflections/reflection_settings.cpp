// Reflection settings: defaults, activation, validation and quality presets.
#include "gamecore/presentation/reflections/reflection_settings.h"

#include <algorithm>

#include "gamecore/presentation/reflections/reflection_probe_capture.h"
#include "gamecore/presentation/reflections/reflection_surface.h"

namespace gamecore {

// Holds the defaults, limits and quality levels of the reflection settings. The constructor sets
// the two fade curves and hands the parameters to the volume component base. Validation and
// presets then write into those parameters and signal other code through static state: the curve
// keys, the probe's refresh request and the surfaces' changed flag. That state is shared by every
// instance, so editing one component affects all users of the textures and surfaces.
ReflectionSettings::ReflectionSettings() {
  // Curve A returns its input, while curve B's keys lie on the square: 0.5 gives 0.5 in A and 0.25
  // in B.
  FadeCurveA.value = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // Single-precision tangent constants, not exact sixths.
  FadeCurveB.value = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.166666f},
                                             {0.5f, 0.25f, 0.833333f, 1.166666f},
                                             {1.0f, 1.0f, 1.833333f, 0.0f}});
  SetParameters({&TracingMode, &Intensity, &SceneViewEnabled, &FadeMode, &MaxSteps, &MaxDistance, &Thickness,
                 &RefineSteps, &RefineEnabled, &StepSize, &EdgeFade, &JitterEnabled, &BackfaceDepthEnabled,
                 &BackfaceThickness, &BackfaceLayers, &Downsample, &JitterScale, &TemporalEnabled, &TemporalWeight,
                 &Roughness, &FadeStart, &FadeEnd, &FadeCurveA, &FadeCurveB, &ReflectivityScale,
                 &ReflectivityPower, &ContactBlend, &ContactSoftness, &ProbeFallback, &FresnelPower, &ProbeBlend,
                 &ProbeResolution, &ProbeRefreshMode, &ProbeRefreshInterval, &ProbeBlendMode, &CustomCubemap,
                 &DistanceFadeStart, &DistanceFadeEnd, &UseBounds, &BoundsMin, &BoundsMax, &NormalBias,
                 &NormalScale, &ReflectivityBias, &ScreenEdgeFade, &Sharpness, &BlurDownsample, &NormalStrength,
                 &CompositeMode, &SmoothnessThreshold, &LowPrecision, &DebugView, &StencilTestEnabled,
                 &StencilReference, &StencilCompare, &SurfacesEnabled, &SurfaceLayers, &IgnoreGBuffer});
}

// Intensity defaults to 0, so an untouched component is inactive even though FadeEnd defaults to
// 1.
bool ReflectionSettings::IsActive() const { return Intensity.Value() > 0.0f && FadeEnd.Value() > 0.0f; }

void ReflectionSettings::OnValidate() {
  ReflectivityPower.SetValue(std::max(1.0f, ReflectivityPower.Value()));
  MaxDistance.SetValue(std::max(0.1f, MaxDistance.Value()));
  ReflectivityBias.SetValue(std::max(0.0f, ReflectivityBias.Value()));
  Thickness.SetValue(std::max(0.01f, Thickness.Value()));
  StepSize.SetValue(std::max(0.01f, StepSize.Value()));
  ScreenEdgeFade.SetValue(std::max(0.0f, ScreenEdgeFade.Value()));
  // The end may equal the start but not lie below it: start 0.6 with end 0.4 becomes 0.6. With
  // both at 0 the end stays 0 and the effect stays off.
  FadeEnd.SetValue(std::max(FadeStart.Value(), FadeEnd.Value()));
  DistanceFadeStart.SetValue(std::max(0.0f, DistanceFadeStart.Value()));
  DistanceFadeEnd.SetValue(std::max(0.001f, DistanceFadeEnd.Value()));
  NormalStrength.SetValue({std::max(NormalStrength.Value().x, 0.0f), std::max(NormalStrength.Value().y, 0.0f)});
  TemporalWeight.SetValue(std::max(0.0f, TemporalWeight.Value()));
  // The curves may have been edited, and a key left as it was could still match the old texture.
  FadeCurveBKey = -1.0f;
  FadeCurveAKey = -1.0f;
  ProbeRefreshInterval.SetValue(std::max(0.0f, ProbeRefreshInterval.Value()));
  ReflectionProbeCapture::RefreshRequested = true;
}

namespace {

// One row per level. Where a "sets" flag is false, that parameter keeps its current value, so the
// outcome can depend on the level applied before.
struct QualityPreset {
  int level;
  int maxSteps;
  float maxDistance;
  int refineSteps;
  int downsample;
  bool refineEnabled;
  bool setsStepSize;  // to 0.05
  bool setsEdgeFade;  // to 0.3
  bool temporalEnabled;
  bool backfaceDepthEnabled;
};

constexpr QualityPreset kPresets[] = {
    {10, 16, 6.0f, 4, 3, false, false, true, false, false},
    {20, 24, 12.0f, 5, 2, false, false, false, false, false},
    {30, 48, 24.0f, 6, 1, false, true, false, false, false},
    {35, 128, 48.0f, 7, 1, true, true, false, true, false},
    {40, 200, 64.0f, 8, 1, true, true, false, true, true},
};

}  // namespace

void ReflectionSettings::ApplyQualityPreset(int level) {
  // Only the five levels change parameters (Thickness included), as the surface's twin does.
  for (const QualityPreset& p : kPresets) {
    if (p.level != level) continue;
    // Thickness is only ever raised here: 0.3 becomes 0.5, while 0.8 stays.
    Thickness.Override(std::max(0.5f, Thickness.Value()));
    MaxSteps.Override(p.maxSteps);
    MaxDistance.Override(p.maxDistance);
    RefineSteps.Override(p.refineSteps);
    Downsample.Override(p.downsample);
    RefineEnabled.Override(p.refineEnabled);
    if (p.setsStepSize) StepSize.Override(0.05f);
    if (p.setsEdgeFade) EdgeFade.Override(0.3f);
    TemporalEnabled.Override(p.temporalEnabled);
    BackfaceDepthEnabled.Override(p.backfaceDepthEnabled);
  }
  // Stands outside the loop because surfaces without their own quality values take them from these
  // settings.
  ReflectionSurface::SurfacesChanged = true;
}

void ReflectionSettings::Reset() {
  // Returns the keys to their initial 0, not to the -1 that requests a rebuild.
  FadeCurveAKey = 0.0f;
  FadeCurveBKey = 0.0f;
}

}  // namespace gamecore
