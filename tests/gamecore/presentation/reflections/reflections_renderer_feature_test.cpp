// The reflections feature: which passes each camera gets, the settings it reads, creation after
// disposal, the probe lookup and the renderer-group registry.
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_texture.h"
#include "gamecore/presentation/reflections/reflection_surface.h"
#include "tests/gamecore/presentation/reflections/reflection_test_scene.h"

namespace gamecore {
namespace {

// Renders frames through a pipeline that holds the feature and compares the passes in the camera's
// log record with what the options, camera and volume settings ask for. The first frame after
// Install creates the feature's passes, and later frames read its options again. Other tests use a
// bare feature and call Create, Dispose, FindProbeCapture or OnValidate themselves. The active
// flags, the Enabled switch and the current settings are static, so they outlive a single feature.
class ReflectionsRendererFeatureTest : public testing::ReflectionSceneTest {};

// Writes each pass as its name, an @ and its event number, in recorded order, so one comparison
// covers which passes ran, when and in what sequence.
std::vector<std::string> Passes(const engine::CameraRenderRecord& record) {
  std::vector<std::string> names;
  for (const auto& p : record.passes) names.push_back(p.name + "@" + std::to_string(p.renderPassEvent));
  return names;
}

const std::string kMain = std::string(reflection_names::kMainPassProfile);
const std::string kMask = std::string(reflection_names::kMaskPassProfile);
const std::string kData = std::string(reflection_names::kDataPassProfile);

TEST_F(ReflectionsRendererFeatureTest, EachCameraGetsThePassesItsOptionsAndSettingsAsk) {
  using Change = std::function<void(ReflectionsRendererFeature&, ReflectionSettings&, engine::Camera&)>;
  struct Case {
    const char* name;
    Change change;
    std::vector<std::string> passes;
  };
  const std::vector<Case> cases = {
      {"defaults", [](auto&, auto&, auto&) {}, {kMain + "@500"}},
      {"mask", [](auto& f, auto&, auto&) { f.UseMask = true; }, {kMask + "@250", kMain + "@500"}},
      {"mask and back faces",
       [](auto& f, auto& s, auto&) {
         // Mask and data pass share event 250, so the expected order between them is not decided
         // by the event number: the mask comes first.
         f.UseMask = true;
         s.BackfaceDepthEnabled.Override(true);
       },
       {kMask + "@250", kData + "@250", kMain + "@500"}},
      {"main pass first",
       [](auto& f, auto& s, auto&) {
         f.UseMask = true;
         // Event 100 is below the 250 of the other two, so the main pass moves to the front of the
         // list.
         f.PassEvent = 100;
         s.BackfaceDepthEnabled.Override(true);
       },
       {kMain + "@100", kMask + "@250", kData + "@250"}},
      {"the G-buffer turns the mask off",
       [](auto& f, auto&, auto&) { f.UseMask = f.UseGBuffer = f.UseNormals = true; },
       {kMain + "@500"}},
      {"no post-processing, still run", [](auto&, auto&, auto& c) { c.renderPostProcessing = false; }, {kMain + "@500"}},
      {"switched off", [](auto&, auto&, auto&) { ReflectionsRendererFeature::Enabled = false; }, {}},
      {"no post-processing",
       [](auto& f, auto&, auto& c) {
         c.renderPostProcessing = false;
         // Switching off post-processing on the camera is not enough to lose the passes, as the
         // earlier case shows; this option has to be off as well.
         f.RunWithoutPostProcessing = false;
       },
       {}},
      {"depth-only target",
       [](auto&, auto&, auto& c) {
         c.targetTexture = engine::RenderTexture::Create(256, 256, 24, engine::RenderTextureFormat::Depth);
       },
       {}},
      {"camera layer outside the feature's layers",
       [](auto& f, auto&, auto& c) {
         c.GetGameObject().SetLayer(12);
         f.CameraLayers = ~(1 << 12);
       },
       {}},
      {"intensity 0", [](auto&, auto& s, auto&) { s.Intensity.Override(0.0f); }, {}},
      {"fade end 0", [](auto&, auto& s, auto&) { s.FadeEnd.Override(0.0f); }, {}},
  };
  bool renderGraph = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Alternates between the two render paths from case to case, starting with the render graph.
    // The expected passes do not depend on the path.
    renderGraph = !renderGraph;
    // Undoes whatever an earlier case changed on the static switch, the camera and the volume. The
    // feature's own options need no reset, because Install makes a new feature for each case.
    ReflectionsRendererFeature::Enabled = true;
    camera->GetGameObject().SetLayer(0);
    camera->renderPostProcessing = true;
    camera->targetTexture = nullptr;
    settings->Intensity.Override(1.0f);
    settings->FadeEnd.Override(1.0f);
    settings->BackfaceDepthEnabled.Override(false);
    Install(renderGraph);
    StepFrames(1);  // creates the feature
    // Applied after creation, so the case also shows that a running feature picks up changed
    // options, PassEvent included, on its next frame.
    c.change(*feature, *settings, *camera);
    StepFrames(1);
    EXPECT_EQ(Passes(LastRender()), c.passes);
    // The pass objects stay whatever the camera got.
    EXPECT_NE(feature->MainPass, nullptr);
    EXPECT_NE(feature->MaskPass, nullptr);
    EXPECT_NE(feature->DataPass, nullptr);
  }
}

TEST_F(ReflectionsRendererFeatureTest, TheActiveFlagsFollowTheRunningFeature) {
  Install(true);
  feature->UseMask = feature->UseGBuffer = feature->UseNormals = true;
  StepFrames(1);
  // The G-buffer option overrules the other two: their flags stay false although both options are
  // on. Once it is cleared below, both come through.
  EXPECT_TRUE(ReflectionsRendererFeature::GBufferActive);
  EXPECT_FALSE(ReflectionsRendererFeature::MaskActive);
  EXPECT_FALSE(ReflectionsRendererFeature::NormalsActive);
  feature->UseGBuffer = false;
  // Recomputed even for a camera that gets no pass.
  settings->Intensity.Override(0.0f);
  StepFrames(1);
  EXPECT_TRUE(ReflectionsRendererFeature::MaskActive);
  EXPECT_TRUE(ReflectionsRendererFeature::NormalsActive);
}

TEST_F(ReflectionsRendererFeatureTest, ReadsTheBlendOfTheGlobalVolumes) {
  // The fixture's volume also overrides the intensity, so it must be out of the blend.
  volume->SetEnabled(false);
  auto* low = engine::GameObject::Create("Low")->AddComponent<engine::Volume>();
  low->priority = 1.0f;
  auto* lowSettings = low->profile.Add<ReflectionSettings>();
  lowSettings->Intensity.Override(0.5f);
  lowSettings->MaxSteps.Override(32);
  auto* high = engine::GameObject::Create("High")->AddComponent<engine::Volume>();
  high->priority = 2.0f;
  // High overrides the intensity only. By priority its 1.0 beats Low's 0.5, while the 32 steps
  // still come from Low, so blending works setting by setting.
  high->profile.Add<ReflectionSettings>()->Intensity.Override(1.0f);
  Install(true);
  StepFrames(1);
  const ReflectionSettings* current = ReflectionPass::CurrentSettings().Get();
  ASSERT_NE(current, nullptr);
  EXPECT_FLOAT_EQ(current->Intensity.Value(), 1.0f);
  EXPECT_EQ(current->MaxSteps.Value(), 32);
  EXPECT_EQ(ReflectionPass::CurrentFeature, feature);

  // Without settings the stored reference is cleared and no pass is added.
  low->SetEnabled(false);
  high->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(ReflectionPass::CurrentSettings().Get(), nullptr);
  EXPECT_TRUE(LastRender().passes.empty());
}

TEST_F(ReflectionsRendererFeatureTest, ACreateAfterADisposeKeepsThePassesWithLiveHandles) {
  // No pipeline owns this feature, so creation and disposal happen only where the test calls them.
  ReflectionsRendererFeature feature;
  feature.Create();
  ReflectionMaskPass* mask = feature.MaskPass.get();
  ReflectionDataPass* data = feature.DataPass.get();
  ReflectionPass* main = feature.MainPass.get();
  EXPECT_EQ(mask->renderPassEvent, 250);
  // Disposal releases the handles but keeps the pass objects, so the raw pointers taken above stay
  // valid for the checks.
  feature.Dispose(true);
  EXPECT_FALSE(mask->MaskTarget);
  EXPECT_EQ(data->DepthHandle(), nullptr);
  feature.Create();
  EXPECT_EQ(feature.MaskPass.get(), mask);
  EXPECT_EQ(feature.DataPass.get(), data);
  EXPECT_EQ(feature.MainPass.get(), main);
  EXPECT_TRUE(mask->MaskTarget);
  EXPECT_NE(data->DepthHandle(), nullptr);
  // A plain second Create allocates nothing.
  const engine::ObjectId handle = mask->MaskTarget.Id();
  feature.Create();
  EXPECT_EQ(mask->MaskTarget.Id(), handle);
  feature.Dispose(true);
}

TEST_F(ReflectionsRendererFeatureTest, LooksForTheProbeCaptureOnlyWhenProbesBlendAndDisposesIt) {
  engine::GameObject* holder = engine::GameObject::Create("Probe");
  holder->AddComponent<engine::Camera>()->SetEnabled(false);
  auto* capture = holder->AddComponent<ReflectionProbeCapture>();
  holder->SetActive(false);
  Install(true);
  StepFrames(1);
  // The probe blend still has its default here, so no search has run even though a capture exists.
  EXPECT_FALSE(feature->ProbeCapture);

  settings->ProbeBlend.Override(0.5f);
  StepFrames(1);
  EXPECT_EQ(feature->ProbeCapture.Get(), capture);  // inactive, still found

  // A separate Ref, because the feature's own cannot be read once the feature has been disposed.
  const engine::Ref<ReflectionProbeCapture> found = feature->ProbeCapture;
  engine::GraphicsSettings::SetDefaultRenderPipeline(nullptr);  // no asset in use: disposes the feature
  feature = nullptr;
  EXPECT_FALSE(found);
  // Only the capture component is destroyed; the object that carried it remains.
  EXPECT_EQ(holder->GetComponent<ReflectionProbeCapture>(), nullptr);
}

TEST_F(ReflectionsRendererFeatureTest, FallsBackToTheMainCamerasCaptureAndSearchesAgainWhenItIsGone) {
  ReflectionsRendererFeature feature;
  feature.FindProbeCapture();
  EXPECT_FALSE(feature.ProbeCapture);
  // The fallback finds the main camera by this tag, so it must be set before the search.
  camera->GetGameObject().SetTag(engine::Camera::kMainCameraTag);
  auto* capture = camera->GetGameObject().AddComponent<ReflectionProbeCapture>();
  feature.FindProbeCapture();
  EXPECT_EQ(feature.ProbeCapture.Get(), capture);
  // The feature's stored reference goes dead with the capture, which makes the next call search
  // again. The replacement sits on an untagged object and is found without the main camera.
  runtime().DestroyImmediate(capture);
  auto* replacement = engine::GameObject::Create("Other")->AddComponent<ReflectionProbeCapture>();
  feature.FindProbeCapture();
  EXPECT_EQ(feature.ProbeCapture.Get(), replacement);
}

TEST_F(ReflectionsRendererFeatureTest, ValidationMarksTheSurfacesChanged) {
  ReflectionsRendererFeature feature;
  // The flag is static, so the starting value is checked first; otherwise a leftover true would
  // make the test pass without OnValidate doing anything.
  EXPECT_FALSE(ReflectionSurface::SurfacesChanged);
  feature.OnValidate();
  EXPECT_TRUE(ReflectionSurface::SurfacesChanged);
}

}  // namespace
}  // namespace gamecore
