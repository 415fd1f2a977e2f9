// Probe captures: when they happen, what the camera looks like during one, and the cubemap.
#include "gamecore/presentation/reflections/reflection_probe_capture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_log.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Runs the probe capture component frame by frame and checks the cubemap renders and texture
// events it leaves in the render log. SetUp builds a volume profile and a camera carrying the
// component, then Blend turns the profile into the volume stack from which the component takes its
// settings. An override made later reaches the component through another Blend. Enabling the
// component raises the static RefreshRequested flag, so with a usable stack and a game camera the
// first stepped frame captures once without further asking.
class ReflectionProbeCaptureTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // No pipeline asset in use, so the pipeline never renders here: Blend stands in for it.
    engine::GraphicsSettings::SetQualityLevels({});
    engine::GraphicsSettings::SetDefaultRenderPipeline(nullptr);
    settings = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>()->profile.Add<ReflectionSettings>();
    // Must be above zero: at zero the component captures nothing and leaves its request pending.
    settings->ProbeBlend.Override(0.5f);
    camera = engine::GameObject::Create("Probe camera")->AddComponent<engine::Camera>();
    // These camera values differ from the ones used during a capture, so a missing restore would
    // show.
    camera->cullingMask = 0x55;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 300.0f;
    capture = camera->GetGameObject().AddComponent<ReflectionProbeCapture>();
    Blend();
  }
  // What the pipeline does before each camera's render.
  void Blend() {
    camera->UpdateVolumeStack();
    engine::VolumeManager::SetCurrentStack(&engine::VolumeManager::StackOf(*camera));
  }
  // Returns copies of the cubemap renders logged so far, so the counts are cumulative within a
  // test: one capture followed by another reads as 2.
  static std::vector<engine::RenderCommand> Captures() {
    std::vector<engine::RenderCommand> found;
    for (const auto& c : engine::RenderLog::Outside()) {
      if (c.kind == engine::RenderCommandKind::RenderToCubemap) found.push_back(c);
    }
    return found;
  }

  ReflectionSettings* settings = nullptr;
  engine::Camera* camera = nullptr;
  ReflectionProbeCapture* capture = nullptr;
};

TEST_F(ReflectionProbeCaptureTest, CubemapSizeIsTwoToTheStepPlusFourWithinSixteenTo8192) {
  struct Case {
    int step, size;
  };
  // Step 6 gives 2^10 = 1024 and step 9 gives 2^13 = 8192. Step 10 would give 16384 and is held at
  // 8192, while step -3 would give 2 and is raised to 16. Steps 200 and -2000 check that exponents
  // far outside the range still end on a limit.
  for (const Case& c : {Case{0, 16}, Case{6, 1024}, Case{9, 8192}, Case{10, 8192}, Case{200, 8192}, Case{-3, 16},
                        Case{-2000, 16}}) {
    EXPECT_EQ(ReflectionProbeCapture::CubemapSize(c.step), c.size) << c.step;
  }
}

TEST_F(ReflectionProbeCaptureTest, CapturesTheSkyOnlyAndRestoresTheCamera) {
  StepFrames(1);
  const auto captures = Captures();
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0].camera, camera->Id());
  // 63 is binary 111111, one bit for each of the six cube faces.
  EXPECT_EQ(captures[0].faceMask, 63);
  // An empty culling mask leaves out the objects of every layer, and the far plane sits just
  // beyond the near plane of 0.5.
  EXPECT_EQ(captures[0].cullingMask, 0);
  EXPECT_FLOAT_EQ(captures[0].farClipPlane, 0.6f);
  EXPECT_EQ(camera->cullingMask, 0x55);
  EXPECT_EQ(camera->farClipPlane, 300.0f);
  ASSERT_NE(capture->Cubemap(), nullptr);
  // The profile does not override the resolution, so the default step of 6 applies: 2^(6 + 4) =
  // 1024.
  EXPECT_EQ(capture->Cubemap()->Width(), 1024);
  EXPECT_EQ(capture->Cubemap()->Dimension(), 4);
  EXPECT_EQ(capture->Cubemap()->Depth(), 0);
  EXPECT_EQ(engine::Shader::GetGlobalTexture(ReflectionShaderIds::Id(8)), capture->Cubemap());
  EXPECT_FALSE(ReflectionProbeCapture::RefreshRequested);
  // Mode 0: nothing more until asked.
  StepFrames(5);
  EXPECT_EQ(Captures().size(), 1u);
  // Validation raises RefreshRequested, which is the request that mode 0 waits for.
  settings->OnValidate();
  StepFrames(1);
  EXPECT_EQ(Captures().size(), 2u);
}

TEST_F(ReflectionProbeCaptureTest, ANewSizeDestroysTheOldCubemapBeforeMakingTheNewOne) {
  StepFrames(1);
  engine::RenderTexture* first = capture->Cubemap();
  const engine::ObjectId firstId = first->Id();
  StepFrames(1);
  ReflectionProbeCapture::RefreshRequested = true;
  StepFrames(1);
  EXPECT_EQ(capture->Cubemap(), first);  // the same size reuses it

  // Step 7 means 2^11 = 2048, so the 1024 cubemap can no longer be reused.
  settings->ProbeResolution.Override(7);
  Blend();
  ReflectionProbeCapture::RefreshRequested = true;
  StepFrames(1);
  ASSERT_NE(capture->Cubemap(), nullptr);
  EXPECT_EQ(capture->Cubemap()->Width(), 2048);
  // Both indexes stay at -1 when no event matches. Once destroyed is known to be at least 0, a
  // missing creation event also fails the final comparison.
  int destroyed = -1, made = -1;
  const auto& events = engine::RenderLog::Resources();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].kind == engine::RenderResourceEventKind::TextureDestroyed && events[i].object == firstId) destroyed = static_cast<int>(i);
    if (events[i].kind == engine::RenderResourceEventKind::TextureMade && events[i].object == capture->Cubemap()->Id()) made = static_cast<int>(i);
  }
  ASSERT_GE(destroyed, 0);
  EXPECT_LT(destroyed, made);
}

TEST_F(ReflectionProbeCaptureTest, IntervalModeWithIntervalZeroCapturesEveryFrame) {
  settings->ProbeRefreshMode.Override(1);
  settings->ProbeRefreshInterval.Override(0.0f);
  Blend();
  StepFrames(4);
  // The pending request from enabling adds no extra render to the first frame: four frames give
  // exactly four.
  EXPECT_EQ(Captures().size(), 4u);
}

TEST_F(ReflectionProbeCaptureTest, IntervalModeRequestsACaptureEachInterval) {
  settings->ProbeRefreshMode.Override(1);
  settings->ProbeRefreshInterval.Override(1.0f);
  Blend();
  StepFrames(1);  // the enable's request
  EXPECT_EQ(Captures().size(), 1u);
  // 58 frames of 1/60 s add up to about 0.967 s, just short of the interval. The next two bring
  // the sum to 1.0 s and must yield one capture, not two.
  StepFrames(58, 1.0 / 60.0);
  EXPECT_EQ(Captures().size(), 1u);
  StepFrames(2, 1.0 / 60.0);
  EXPECT_EQ(Captures().size(), 2u);
}

TEST_F(ReflectionProbeCaptureTest, OtherCameraTypesLeaveTheRequestPending) {
  // Skipped frames must not consume the request. It survives three of them and is served once, not
  // three times, when the type returns to Game.
  camera->cameraType = engine::Camera::Type::SceneView;
  StepFrames(3);
  EXPECT_TRUE(Captures().empty());
  EXPECT_TRUE(ReflectionProbeCapture::RefreshRequested);
  camera->cameraType = engine::Camera::Type::Game;
  StepFrames(1);
  EXPECT_EQ(Captures().size(), 1u);
}

TEST_F(ReflectionProbeCaptureTest, NoSettingsNoProbeBlendOrNoStackCaptureNothing) {
  settings->ProbeBlend.Override(0.0f);
  Blend();
  StepFrames(2);
  EXPECT_TRUE(Captures().empty());
  EXPECT_TRUE(ReflectionProbeCapture::RefreshRequested);
  settings->ProbeBlend.Override(0.5f);
  // Blend is deliberately not called after this, because it would make the camera's stack current
  // again.
  engine::VolumeManager::SetCurrentStack(nullptr);
  StepFrames(2);
  EXPECT_TRUE(Captures().empty());
  EXPECT_EQ(capture->Settings(), nullptr);
}

TEST_F(ReflectionProbeCaptureTest, TwoComponentsShareOneRequest) {
  auto* other = engine::GameObject::Create("Second camera")->AddComponent<engine::Camera>();
  other->GetGameObject().AddComponent<ReflectionProbeCapture>();
  StepFrames(1);
  // The flag is static, so the component that captures first clears it and the other finds nothing
  // to do.
  EXPECT_EQ(Captures().size(), 1u);
}

TEST_F(ReflectionProbeCaptureTest, CustomModePublishesTheSettingsCubemapOnRequest) {
  engine::RenderTexture* custom = engine::RenderTexture::CreateCube(64, 0, engine::RenderTextureFormat::Default);
  settings->ProbeRefreshMode.Override(2);
  settings->CustomCubemap.Override(engine::Ref<engine::Object>(custom));
  Blend();
  StepFrames(1);
  EXPECT_TRUE(Captures().empty());
  EXPECT_EQ(engine::Shader::GetGlobalTexture(ReflectionShaderIds::Id(8)), custom);
  // In mode 2 the component makes no texture of its own; the global slot refers directly to the
  // one from the settings.
  EXPECT_EQ(capture->Cubemap(), nullptr);
}

TEST_F(ReflectionProbeCaptureTest, DisablingReleasesAndDestroysTheCubemap) {
  StepFrames(1);
  // The Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::RenderTexture> cubemap = capture->Cubemap();
  ASSERT_TRUE(cubemap);
  capture->SetEnabled(false);
  EXPECT_FALSE(cubemap);
  // Enabling asks for a new capture.
  ReflectionProbeCapture::RefreshRequested = false;
  // The flag was cleared after the disable, so only enabling can have raised it again.
  capture->SetEnabled(true);
  EXPECT_TRUE(ReflectionProbeCapture::RefreshRequested);
}

}  // namespace
}  // namespace gamecore
