// Reflection settings: defaults and limits, activation, validation and the quality presets.
#include "gamecore/presentation/reflections/reflection_settings.h"

#include <gtest/gtest.h>

#include "gamecore/presentation/reflections/reflection_probe_capture.h"
#include "gamecore/presentation/reflections/reflection_surface.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using ReflectionSettingsTest = testing::GameTest;

// Checks the reflection settings as plain objects, without a volume or camera. Values pass through
// two stages: the clamped parameters limit a write in SetValue, while the remaining limits are
// applied by OnValidate. SetValue leaves overrideState off, whereas ApplyQualityPreset switches it
// on for the parameters it writes. Validation and presets also raise static flags on the capture
// and surface classes, so the tests clear such a flag before checking that it was raised.
TEST_F(ReflectionSettingsTest, StartsWithEveryOverrideOffAndTheDocumentedDefaults) {
  ReflectionSettings s;
  EXPECT_EQ(s.Parameters().size(), 58u);
  for (const engine::VolumeParameterBase* p : s.Parameters()) EXPECT_FALSE(p->overrideState);
  EXPECT_EQ(s.MaxSteps.Value(), 16);
  EXPECT_FLOAT_EQ(s.MaxDistance.Value(), 24.0f);
  // -1 has every bit set, so as a mask it covers all layers.
  EXPECT_EQ(s.BackfaceLayers.Value(), -1);
  EXPECT_EQ(s.ProbeResolution.Value(), 6);
  EXPECT_EQ(s.ProbeBlendMode.Value(), 1);
  EXPECT_EQ(s.StencilCompare.Value(), 6);
  EXPECT_FLOAT_EQ(s.NormalBias.Value(), 1.1f);
  EXPECT_EQ(s.BoundsMin.Value(), (engine::Vector3{-10000, -10000, -10000}));
  EXPECT_FALSE(s.CustomCubemap.Value());

  // The first fade curve is the straight line with tangents 1; the second keeps its
  // single-precision tangents and unweighted keys.
  const auto& a = s.FadeCurveA.Value().Keys();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], (engine::Keyframe{0, 0, 1, 1, 0, 0, 0}));
  EXPECT_EQ(a[1], (engine::Keyframe{1, 1, 1, 1, 0, 0, 0}));
  const auto& b = s.FadeCurveB.Value().Keys();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0], (engine::Keyframe{0.0f, 0.0f, 0.0f, 0.166666f, 0, 0.0f, 0.0f}));
  EXPECT_EQ(b[1], (engine::Keyframe{0.5f, 0.25f, 0.833333f, 1.166666f, 0, 0.0f, 0.0f}));
  EXPECT_EQ(b[2], (engine::Keyframe{1.0f, 1.0f, 1.833333f, 0.0f, 0, 0.0f, 0.0f}));
  // The stored tangent is the shortened literal 0.166666f. Replacing it with 1.0f / 6.0f gives a
  // different float and would break the exact key comparisons above.
  EXPECT_NE(b[0].outTangent, 1.0f / 6.0f);
  EXPECT_EQ(ReflectionSettings::FadeCurveAKey, 0.0f);
  EXPECT_EQ(ReflectionSettings::FadeCurveBKey, 0.0f);
}

TEST_F(ReflectionSettingsTest, ClampedParametersClampEveryWriteThroughTheSetter) {
  ReflectionSettings s;
  struct Case {
    engine::ClampedFloatParameter* parameter;
    float written;
    float reads;
  };
  // The smoothness threshold may go slightly past 0 and 1 on both sides, from -0.01 to 1.01, so
  // 2.0 reads back as 1.01 and -1.0 as -0.01. The pointers refer to members of s, which must
  // outlive this table.
  const Case cases[] = {
      {&s.Intensity, 3.0f, 2.0f},         {&s.ContactBlend, 0.5f, 0.3f},       {&s.SmoothnessThreshold, 2.0f, 1.01f},
      {&s.SmoothnessThreshold, -1.0f, -0.01f}, {&s.StepSize, 0.001f, 0.005f}, {&s.BackfaceThickness, 0.0f, 0.01f},
      {&s.NormalScale, 20.0f, 10.0f},
  };
  for (const Case& c : cases) {
    c.parameter->SetValue(c.written);
    EXPECT_FLOAT_EQ(c.parameter->Value(), c.reads) << c.written;
  }
  s.MaxSteps.SetValue(1000);
  EXPECT_EQ(s.MaxSteps.Value(), 256);
  s.Downsample.SetValue(0);
  EXPECT_EQ(s.Downsample.Value(), 1);
  // "At least" limits wait for validation.
  s.MaxDistance.SetValue(0.0f);
  // The setter stores 0 unchanged; the 0.1 minimum appears only after OnValidate.
  EXPECT_EQ(s.MaxDistance.Value(), 0.0f);
  s.OnValidate();
  EXPECT_FLOAT_EQ(s.MaxDistance.Value(), 0.1f);
}

TEST_F(ReflectionSettingsTest, IsActiveOnlyWithIntensityAndFadeEndAboveZero) {
  struct Case {
    float intensity, fadeEnd;
    bool active;
  };
  // Both values must be strictly above zero. One of them at 0 is enough to switch the effect off,
  // while 0.01 for both is enough to switch it on.
  for (const Case& c : {Case{0, 1, false}, Case{1, 0, false}, Case{0.01f, 0.01f, true}, Case{2, 1, true}}) {
    ReflectionSettings s;
    s.Intensity.SetValue(c.intensity);
    s.FadeEnd.SetValue(c.fadeEnd);
    EXPECT_EQ(s.IsActive(), c.active) << c.intensity << " " << c.fadeEnd;
  }
  EXPECT_TRUE(ReflectionSettings().IsTileCompatible());
}

TEST_F(ReflectionSettingsTest, ValidationAppliesTheLowerLimitsResetsTheCurveKeysAndAsksForACapture) {
  ReflectionSettings s;
  s.FadeStart.SetValue(0.8f);
  // The end lies before the start here, so validation raises it from 0.4 to the start's 0.8.
  s.FadeEnd.SetValue(0.4f);
  s.DistanceFadeEnd.SetValue(0.0f);
  // The lower limit works per component: x rises from -1 to 0 and y keeps its 2.
  s.NormalStrength.SetValue({-1.0f, 2.0f});
  s.ReflectivityPower.SetValue(0.5f);
  s.Thickness.SetValue(0.0f);
  // 0.005 is the lowest value the setter lets through, but validation has a higher floor and lifts
  // it to 0.01.
  s.StepSize.SetValue(0.005f);
  s.TemporalWeight.SetValue(-1.0f);
  s.ProbeRefreshInterval.SetValue(-2.0f);
  s.ReflectivityBias.SetValue(-1.0f);
  // Any value other than -1 would do here; it proves that validation really writes the keys.
  ReflectionSettings::FadeCurveAKey = 3.0f;
  ReflectionSettings::FadeCurveBKey = 3.0f;
  ReflectionProbeCapture::RefreshRequested = false;
  s.OnValidate();
  EXPECT_FLOAT_EQ(s.FadeEnd.Value(), 0.8f);
  EXPECT_FLOAT_EQ(s.DistanceFadeEnd.Value(), 0.001f);
  EXPECT_EQ(s.NormalStrength.Value(), (engine::Vector2{0.0f, 2.0f}));
  EXPECT_FLOAT_EQ(s.ReflectivityPower.Value(), 1.0f);
  EXPECT_FLOAT_EQ(s.Thickness.Value(), 0.01f);
  EXPECT_FLOAT_EQ(s.StepSize.Value(), 0.01f);
  EXPECT_EQ(s.TemporalWeight.Value(), 0.0f);
  EXPECT_EQ(s.ProbeRefreshInterval.Value(), 0.0f);
  EXPECT_EQ(s.ReflectivityBias.Value(), 0.0f);
  EXPECT_EQ(ReflectionSettings::FadeCurveAKey, -1.0f);
  EXPECT_EQ(ReflectionSettings::FadeCurveBKey, -1.0f);
  EXPECT_TRUE(ReflectionProbeCapture::RefreshRequested);
  // Validation writes through the setters: no override switches on.
  for (const engine::VolumeParameterBase* p : s.Parameters()) EXPECT_FALSE(p->overrideState);
}

TEST_F(ReflectionSettingsTest, PresetsOverrideRawValuesAndAlwaysMarkTheSurfaces) {
  struct Case {
    int level;
    int maxSteps;
    float maxDistance;
    int refineSteps;
    int downsample;
    bool refine;
    float stepSize;
    float edgeFade;
    bool temporal;
    bool backface;
  };
  const Case cases[] = {
      {10, 16, 6, 4, 3, false, 0.02f, 0.3f, false, false},  {20, 24, 12, 5, 2, false, 0.02f, 0.7f, false, false},
      {30, 48, 24, 6, 1, false, 0.05f, 0.7f, false, false}, {35, 128, 48, 7, 1, true, 0.05f, 0.7f, true, false},
      {40, 200, 64, 8, 1, true, 0.05f, 0.7f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ReflectionSettings s;
    // These two values act as markers for parameters a preset leaves alone. Levels 10 and 20 keep
    // the 0.02 step size, while 30 and above write 0.05. Only level 10 replaces the 0.7 edge fade,
    // with 0.3.
    s.StepSize.SetValue(0.02f);
    s.EdgeFade.SetValue(0.7f);
    ReflectionSurface::SurfacesChanged = false;
    s.ApplyQualityPreset(c.level);
    EXPECT_TRUE(ReflectionSurface::SurfacesChanged);
    // Presets raise the thickness to at least 0.5, here from the default of 0.3.
    EXPECT_FLOAT_EQ(s.Thickness.Value(), 0.5f);
    EXPECT_TRUE(s.Thickness.overrideState);
    EXPECT_EQ(s.MaxSteps.Value(), c.maxSteps);
    EXPECT_TRUE(s.MaxSteps.overrideState);
    EXPECT_FLOAT_EQ(s.MaxDistance.Value(), c.maxDistance);
    EXPECT_EQ(s.RefineSteps.Value(), c.refineSteps);
    EXPECT_EQ(s.Downsample.Value(), c.downsample);
    EXPECT_EQ(s.RefineEnabled.Value(), c.refine);
    EXPECT_FLOAT_EQ(s.StepSize.Value(), c.stepSize);
    // The override flag tells a written value from a kept one, even where the numbers might agree.
    EXPECT_EQ(s.StepSize.overrideState, c.level >= 30);
    EXPECT_FLOAT_EQ(s.EdgeFade.Value(), c.edgeFade);
    EXPECT_EQ(s.EdgeFade.overrideState, c.level == 10);
    EXPECT_EQ(s.TemporalEnabled.Value(), c.temporal);
    EXPECT_EQ(s.BackfaceDepthEnabled.Value(), c.backface);
    // The flag is on at the lower levels too, where the preset writes false, so the blend uses
    // that false as a real setting.
    EXPECT_TRUE(s.BackfaceDepthEnabled.overrideState);
  }
  // A thicker value stays.
  ReflectionSettings thick;
  thick.Thickness.SetValue(0.9f);
  thick.ApplyQualityPreset(40);
  EXPECT_FLOAT_EQ(thick.Thickness.Value(), 0.9f);
}

TEST_F(ReflectionSettingsTest, AnyOtherLevelChangesNoParameterButMarksTheSurfaces) {
  ReflectionSettings s;
  ReflectionSurface::SurfacesChanged = false;
  // Level 25 lies between two presets and is not rounded to either: the thickness keeps its
  // default of 0.3 instead of rising to 0.5.
  s.ApplyQualityPreset(25);
  EXPECT_TRUE(ReflectionSurface::SurfacesChanged);
  EXPECT_FLOAT_EQ(s.Thickness.Value(), 0.3f);
  for (const engine::VolumeParameterBase* p : s.Parameters()) EXPECT_FALSE(p->overrideState);
}

}  // namespace
}  // namespace gamecore
