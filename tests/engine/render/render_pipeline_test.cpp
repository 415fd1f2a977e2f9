// The pipeline's per-camera run on both recording paths, as the render log shows it.
#include "engine/render/render_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera_render_data.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/material.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/render/shader.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// A pass that asks for a temporary and records which hooks ran.
class RecordingPass : public ScriptableRenderPass {
 public:
  // The event decides where the pass lands in the frame. The release flag decides whether the pass
  // gives its temporary back itself or leaves it for the pipeline to free.
  RecordingPass(std::string name, int event, std::vector<std::string>& journal, bool release)
      : journal_(journal), release_(release) {
    profilingName = std::move(name);
    renderPassEvent = event;
  }
  // Used on the older path only, just before this pass's own Execute.
  void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& target) override {
    journal_.push_back(profilingName + ":Configure");
    cmd.GetTemporaryRT(Id(), target, FilterMode::Point);
  }
  void Execute(ScriptableRenderContext&, RenderingData&) override { journal_.push_back(profilingName + ":Execute"); }
  // Comes after every pass has executed, so a temporary stays usable by later passes of the same
  // camera.
  void OnCameraCleanup(CommandBuffer* cmd) override {
    journal_.push_back(profilingName + ":Cleanup");
    if (release_) cmd->ReleaseTemporaryRT(Id());
  }
  // The render graph's counterpart of Configure and Execute. It journals recording and rendering
  // apart, so the tests can see how the two interleave between passes.
  void RecordRenderGraph(RenderGraph& graph, FrameData& frame) override {
    journal_.push_back(profilingName + ":Record");
    struct Data {
      RenderTextureDescriptor target;
    };
    Data* data = nullptr;
    // The call points data at the storage for this pass; until then it is null, so the target can
    // only be filled in afterwards.
    auto builder = graph.AddUnsafePass(profilingName, data);
    data->target = frame.camera.cameraTargetDescriptor;
    builder.AllowPassCulling(false);
    // The target reaches the callback through the pass data, not through a captured frame. The
    // captured pass itself must still exist when the callback runs; the feature owns it.
    builder.SetRenderFunc([this](Data& d, UnsafeGraphContext& context) {
      journal_.push_back(profilingName + ":Render");
      context.cmd.GetTemporaryRT(Id(), d.target, FilterMode::Point);
    });
  }
  // Derived from the pass name, so asking and releasing agree on one id and differently named
  // passes get separate temporaries.
  int Id() const { return Material::PropertyToId(profilingName); }

 private:
  // Refers to the fixture's journal, which has to outlive the pass.
  std::vector<std::string>& journal_;
  bool release_;
};

class RecordingFeature : public ScriptableRendererFeature {
 public:
  explicit RecordingFeature(std::vector<std::string>& journal) : journal_(journal) {}
  // Runs again whenever a renderer is made from the asset. Each run replaces the three passes, so
  // pointers to earlier ones do not survive it.
  void Create() override {
    journal_.push_back("Create");
    late = std::make_unique<RecordingPass>("late", 500, journal_, true);
    early = std::make_unique<RecordingPass>("early", 250, journal_, false);
    alsoEarly = std::make_unique<RecordingPass>("also early", 250, journal_, false);
  }
  void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override {
    lastType = data.cameraData.cameraType;
    // Queued against event order on purpose: late goes first and must still come out last. The two
    // passes at 250 keep the order they are queued in, which is how a stable sort shows.
    renderer.EnqueuePass(late.get());
    renderer.EnqueuePass(early.get());
    renderer.EnqueuePass(alsoEarly.get());
  }
  // Only journals the call; the passes stay until the next Create or the feature's end.
  void Dispose(bool) override { journal_.push_back("Dispose"); }

  std::unique_ptr<RecordingPass> late, early, alsoEarly;
  Camera::Type lastType = Camera::Type::Preview;

 private:
  std::vector<std::string>& journal_;
};

class RenderPipelineTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::SetResolution(1280, 720, false);
  }
  // A default pipeline asset with one recording feature; the pipeline renders with it.
  RecordingFeature* Install(bool renderGraph) {
    asset = RenderPipelineAsset::Create("recording");
    asset->renderGraphEnabled = renderGraph;
    asset->rendererFeatures.push_back(std::make_shared<RecordingFeature>(journal));
    // The asset holds the feature by shared pointer; the returned pointer owns nothing and is good
    // only while an owner remains. The cast holds because this very type was just added.
    auto* feature = static_cast<RecordingFeature*>(asset->rendererFeatures.back().get());
    // Done last, when the asset is complete. Replacing a default whose renderer was already made
    // also disposes that renderer, which adds to the journal.
    GraphicsSettings::SetDefaultRenderPipeline(asset);
    return feature;
  }
  RenderPipelineAsset* asset = nullptr;
  std::vector<std::string> journal;
};

// Joins name and event, as in "early@250", so one comparison covers order and events.
std::vector<std::string> PassNames(const CameraRenderRecord& record) {
  std::vector<std::string> names;
  for (const RenderPassRecord& p : record.passes) names.push_back(p.name + "@" + std::to_string(p.renderPassEvent));
  return names;
}

// Counts over the whole log since its last reset, not for a single camera.
int Count(RenderResourceEventKind kind) {
  int n = 0;
  for (const RenderResourceEvent& e : RenderLog::Resources()) n += e.kind == kind ? 1 : 0;
  return n;
}

TEST_F(RenderPipelineTest, BothPathsSortPassesStablyAndFreeWhatACameraLeft) {
  for (bool renderGraph : {false, true}) {
    SCOPED_TRACE(renderGraph ? "render graph" : "older path");
    Install(renderGraph);  // the first pass's renderer is disposed here
    // Cleared after Install, so that a Dispose from the round before does not stand ahead of this
    // round's Create.
    journal.clear();
    RenderLog::Reset();
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->msaaSamples = 4;
    StepFrames(1);

    ASSERT_EQ(RenderLog::Cameras().size(), 1u);
    const CameraRenderRecord& record = RenderLog::Cameras()[0];
    EXPECT_EQ(record.camera, camera->Id());
    EXPECT_EQ(record.cameraType, 1);
    EXPECT_EQ(record.descriptor.width, 1280);
    EXPECT_EQ(record.descriptor.msaaSamples, 4);
    EXPECT_EQ(record.renderGraph, renderGraph);
    EXPECT_EQ(PassNames(record), (std::vector<std::string>{"early@250", "also early@250", "late@500"}));
    if (renderGraph) {
      // Each pass renders right after its own recording, before the next one records.
      EXPECT_EQ(journal, (std::vector<std::string>{"Create", "early:Record", "early:Render", "also early:Record",
                                                   "also early:Render", "late:Record", "late:Render"}));
      EXPECT_FALSE(record.commands[0].allowPassCulling);
      // Nothing releases on this path: the pipeline frees all three at the camera's end.
      EXPECT_EQ(Count(RenderResourceEventKind::TemporaryFreedAtCameraEnd), 3);
    } else {
      // Configure and Execute alternate pass by pass, but all cleanups wait until the last pass
      // has executed.
      EXPECT_EQ(journal, (std::vector<std::string>{"Create", "early:Configure", "early:Execute",
                                                   "also early:Configure", "also early:Execute", "late:Configure",
                                                   "late:Execute", "early:Cleanup", "also early:Cleanup",
                                                   "late:Cleanup"}));
      // Only the late pass releases its own temporary. The other two are freed by the pipeline, so
      // 1 and 2 add up to the 3 made.
      EXPECT_EQ(Count(RenderResourceEventKind::TemporaryReleased), 1);
      EXPECT_EQ(Count(RenderResourceEventKind::TemporaryFreedAtCameraEnd), 2);
    }
    EXPECT_EQ(Count(RenderResourceEventKind::TemporaryMade), 3);
    // The next round makes its own camera; leaving this one on would give two records instead of
    // one.
    camera->GetGameObject().SetActive(false);
  }
}

TEST_F(RenderPipelineTest, TheRendererIsMadeOnceAndDisposedWhenTheAssetChanges) {
  RecordingFeature* feature = Install(true);
  GameObject::Create("Camera")->AddComponent<Camera>();
  StepFrames(3);
  // Three frames, one Create: the renderer is kept from frame to frame.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Create"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Dispose"), 0);
  EXPECT_EQ(RenderLog::Cameras().size(), 3u);

  feature->SetActive(false);
  StepFrames(1);
  // With its only feature off the camera still renders and gets its record, the fourth, but
  // without passes.
  EXPECT_TRUE(RenderLog::Cameras().back().passes.empty());
  feature->SetActive(true);
  StepFrames(1);
  // Switching the feature back on needs no new renderer; its passes return with the next frame.
  EXPECT_EQ(RenderLog::Cameras().back().passes.size(), 3u);

  GraphicsSettings::SetDefaultRenderPipeline(nullptr);
  // Disposal happens with the change itself, before any further frame.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Dispose"), 1);
  StepFrames(1);
  // Three frames, one with the feature off and one with it on again make 5; the frame without an
  // asset adds none.
  EXPECT_EQ(RenderLog::Cameras().size(), 5u) << "no asset in use: nothing renders";

  // An asset that goes away disposes the renderer made from it first.
  Install(true);
  StepFrames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Create"), 2);
  // The asset is still the default at this point, so the pipeline must let go of its renderer
  // before the asset is gone.
  RenderPipelineAsset::Destroy(asset);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Dispose"), 2);
  StepFrames(1);
  // One record came from the new asset's frame; after its destruction nothing more is rendered.
  EXPECT_EQ(RenderLog::Cameras().size(), 6u);
}

TEST_F(RenderPipelineTest, TheRendererFollowsTheQualityLevelsAssetAndFeaturesSharedBetweenAssets) {
  RecordingFeature* feature = Install(true);
  // A second owner, so the same feature object can be listed by another asset as well.
  std::shared_ptr<ScriptableRendererFeature> shared = asset->rendererFeatures[0];
  RenderPipelineAsset* fallback = asset;
  GameObject::Create("Camera")->AddComponent<Camera>();
  StepFrames(1);
  EXPECT_EQ(RenderLog::Cameras().back().settings.asset, fallback->Id());

  // The last level, 1, becomes active. It has no asset yet, so the default stays in use.
  GraphicsSettings::SetQualityLevels({"low", "high"});
  RenderPipelineAsset* low = RenderPipelineAsset::Create("low");
  RenderPipelineAsset* high = RenderPipelineAsset::Create("high");
  low->AddFeature(shared);
  GraphicsSettings::SetQualityLevelPipeline(0, low);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Dispose"), 0) << "level 1 is active and has no asset";
  // Giving the active level an asset changes the pipeline in use at once, which disposes the
  // default's renderer.
  GraphicsSettings::SetQualityLevelPipeline(1, high);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Dispose"), 1) << "the level's asset overrides the default";
  StepFrames(1);
  EXPECT_EQ(RenderLog::Cameras().back().settings.asset, high->Id());
  EXPECT_TRUE(RenderLog::Cameras().back().passes.empty()) << "high lists no feature";

  GraphicsSettings::SetQualityLevel(0);
  StepFrames(1);
  EXPECT_EQ(RenderLog::Cameras().back().settings.asset, low->Id());
  EXPECT_EQ(RenderLog::Cameras().back().passes.size(), 3u) << "the shared feature, created again";
  // Once for the default asset and once for the low one; the high asset lists no feature and so
  // adds nothing.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Create"), 2);
  // Set through the pointer from Install, yet it takes effect under the low asset, because both
  // list the same object.
  feature->SetActive(false);
  StepFrames(1);
  EXPECT_TRUE(RenderLog::Cameras().back().passes.empty());
}

TEST_F(RenderPipelineTest, EachCamerasRecordCarriesThePipelineSettingsInForce) {
  Install(true);
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  StepFrames(1);
  EXPECT_EQ(RenderLog::Cameras().back().settings.asset, asset->Id()) << "the default asset";

  GraphicsSettings::SetQualityLevels({"low", "high"});
  RenderPipelineAsset* low = RenderPipelineAsset::Create("low");
  RenderPipelineAsset* high = RenderPipelineAsset::Create("high");
  GraphicsSettings::SetQualityLevelPipeline(0, low);
  GraphicsSettings::SetQualityLevelPipeline(1, high);
  GraphicsSettings::SetQualityLevel(1);
  // The values below are set on the active asset after it came into use and must show in the next
  // frame without another switch.
  high->SetRenderScale(1.5f);
  high->SetMsaaSampleCount(8);
  high->SetShadowDistance(190.0f);
  high->SetShadowCascadeCount(2);
  high->SetMember(RenderPipelineAsset::kMainShadows, false);
  // Set as an enumerator, logged as the plain number 512.
  high->SetMember(RenderPipelineAsset::kMainShadowResolution, ShadowResolution::_512);
  // The inactive level gets a different scale, so reading the wrong asset would show.
  low->SetRenderScale(0.5f);
  // The camera's own choice is logged in a field of its own, beside the asset's shadow settings.
  camera->GetGameObject().AddComponent<CameraRenderData>()->SetRenderShadows(false);
  StepFrames(1);
  const RenderSettingsRecord& settings = RenderLog::Cameras().back().settings;
  EXPECT_EQ(settings.asset, high->Id()) << "the active level's asset";
  EXPECT_FLOAT_EQ(settings.renderScale, 1.5f);
  EXPECT_EQ(settings.msaaSampleCount, 8);
  EXPECT_FLOAT_EQ(settings.shadowDistance, 190.0f);
  EXPECT_EQ(settings.shadowCascadeCount, 2);
  EXPECT_FALSE(settings.mainLightShadows);
  EXPECT_EQ(settings.mainLightShadowResolution, 512);
  EXPECT_FALSE(settings.cameraRendersShadows);

  GraphicsSettings::SetQualityLevel(0);
  StepFrames(1);
  EXPECT_FLOAT_EQ(RenderLog::Cameras().back().settings.renderScale, 0.5f) << "the next frame follows the level";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A pass that asks for inputs on the render graph and notes which frame textures are valid.
class InputPass : public ScriptableRenderPass {
 public:
  // Takes effect on the older path only. On the render graph the motion texture stays invalid
  // although this hook asks for it.
  void OnCameraSetup(CommandBuffer&, RenderingData&) override { ConfigureInput(ScriptableRenderPassInput::Motion); }
  void RecordRenderGraph(RenderGraph&, FrameData& frame) override {
    // Looked at on both sides of the request, through the same frame resources, to show that
    // textures become valid during recording and not at the next frame.
    before = Valid(frame.resources);
    ConfigureInput(ScriptableRenderPassInput::Depth | ScriptableRenderPassInput::Normal);
    after = Valid(frame.resources);
  }
  // One letter per texture in a fixed order, with a dash where it is invalid, then one place for
  // each G-buffer texture. "CDN-GGG" means colour, depth and normals are there, motion is not, and
  // all three G-buffer textures are.
  static std::string Valid(const UniversalResourceData& r) {
    std::string s;
    s += r.activeColorTexture.IsValid() ? "C" : "-";
    s += r.cameraDepthTexture.IsValid() ? "D" : "-";
    s += r.cameraNormalsTexture.IsValid() ? "N" : "-";
    s += r.motionVectorColor.IsValid() ? "M" : "-";
    for (const TextureHandle& g : r.gBuffer) s += g.IsValid() ? "G" : "-";
    return s;
  }
  std::string before, after;
};

class InputFeature : public ScriptableRendererFeature {
 public:
  void Create() override {}
  // The pass is a plain member, so its address holds as long as the feature does and the tests can
  // read its notes after the frame.
  void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override { renderer.EnqueuePass(&pass); }
  InputPass pass;
};

using RenderPipelineFrameTexturesTest = testing::RuntimeTest;

TEST_F(RenderPipelineFrameTexturesTest, FrameTexturesAreValidOnlyOnceAskedForAndTheRequestIsLogged) {
  for (bool deferred : {false, true}) {
    RenderPipelineAsset* asset = RenderPipelineAsset::Create("inputs");
    asset->deferredRendering = deferred;
    auto* feature = asset->AddFeature<InputFeature>();
    GraphicsSettings::SetDefaultRenderPipeline(asset);
    RenderLog::Reset();
    // Cameras from earlier rounds stay on, so the second round renders two. The pass keeps the
    // notes of the last one, and the log is read from its end to match.
    GameObject::Create("Camera")->AddComponent<Camera>();
    StepFrames(1);
    // Colour is valid without asking, and deferred rendering adds its G-buffer textures; depth and
    // normals appear only after the request.
    EXPECT_EQ(feature->pass.before, deferred ? "C---GGG" : "C------");
    EXPECT_EQ(feature->pass.after, deferred ? "CDN-GGG" : "CDN----");
    const RenderCommand& request = RenderLog::Cameras().back().commands.at(0);
    EXPECT_EQ(request.kind, RenderCommandKind::ConfigureInput);
    EXPECT_EQ(request.inputs, ScriptableRenderPassInput::Depth | ScriptableRenderPassInput::Normal);
    // The index of the pass that asked, here the first and only one.
    EXPECT_EQ(request.pass, 0);
    GraphicsSettings::SetDefaultRenderPipeline(nullptr);
  }

  // The older path hands the requested textures to the shaders as globals.
  RenderPipelineAsset* asset = RenderPipelineAsset::Create("older inputs");
  asset->renderGraphEnabled = false;
  asset->AddFeature<InputFeature>();
  GraphicsSettings::SetDefaultRenderPipeline(asset);
  // No new camera is needed: those made in the loop are still active.
  StepFrames(1);
  const Object* motion = Shader::GetGlobalTexture(Material::PropertyToId("_FrameMotion"));
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->Name(), "_FrameMotion");
  // On this path the pass asks for motion only, so no depth texture is handed out.
  EXPECT_EQ(Shader::GetGlobalTexture(Material::PropertyToId("_FrameDepth")), nullptr);
  GraphicsSettings::SetDefaultRenderPipeline(nullptr);
}

}  // namespace
}  // namespace engine
