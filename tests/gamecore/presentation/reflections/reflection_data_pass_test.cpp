// The backface depth pass's commands on both recording paths, its target size and its missing
// override shader.
#include "gamecore/presentation/reflections/reflection_data_pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_log.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"
#include "tests/gamecore/presentation/reflections/reflection_test_scene.h"

namespace gamecore {
namespace {

using engine::RenderCommandKind;

// Renders the reflection scene with backface depth enabled and checks the commands logged by the
// data pass. SetUp changes the shared settings, Install puts the feature on the render graph or
// the older path, and StepFrames produces the record that Of filters by kind. The size test skips
// the pipeline and calls the pass directly. The remaining tests cover an override shader that is
// not registered and the lifetime of the override material.
class ReflectionDataPassTest : public testing::ReflectionSceneTest {
 protected:
  void SetUp() override {
    ReflectionSceneTest::SetUp();
    settings->BackfaceDepthEnabled.Override(true);
    // Every layer bit except B's, so B, though placed in the scene, must not show up in the draw.
    settings->BackfaceLayers.Override(~(1 << testing::kLayerB));
  }
};

// The data pass's commands of a kind (it runs first) and the camera cleanup's.
std::vector<const engine::RenderCommand*> Of(const engine::CameraRenderRecord& record, RenderCommandKind kind) {
  std::vector<const engine::RenderCommand*> found;
  for (const auto& c : record.commands) {
    if (c.kind == kind && (c.pass == 0 || c.pass == -1)) found.push_back(&c);
  }
  return found;
}

TEST_F(ReflectionDataPassTest, DrawsTheOpaqueBackfaceLayersWithTheOverrideMaterial) {
  PlaceRenderers();
  const int target = ReflectionShaderIds::Id(49);
  for (bool renderGraph : {false, true}) {
    SCOPED_TRACE(renderGraph ? "render graph" : "older path");
    // Starts the second round with an empty log, so records of the first path cannot be mistaken
    // for its own.
    engine::RenderLog::Reset();
    Install(renderGraph);
    StepFrames(1);
    const engine::CameraRenderRecord& record = LastRender();

    const auto temporaries = Of(record, RenderCommandKind::GetTemporary);
    // Checked before element 0 is read; a second temporary would also fail here.
    ASSERT_EQ(temporaries.size(), 1u);
    EXPECT_EQ(ReflectionShaderIds::IndexOf(temporaries[0]->propertyId), 49);
    EXPECT_EQ(temporaries[0]->descriptor.width, 1280);
    EXPECT_EQ(temporaries[0]->descriptor.colorFormat, engine::RenderTextureFormat::Depth);
    EXPECT_EQ(temporaries[0]->descriptor.DepthBufferBits(), 24);
    EXPECT_EQ(temporaries[0]->descriptor.msaaSamples, 1);
    EXPECT_EQ(temporaries[0]->filterMode, static_cast<int>(engine::FilterMode::Point));
    EXPECT_EQ(Of(record, RenderCommandKind::SetGlobalTexture)[0]->propertyId, target);
    EXPECT_EQ(Of(record, RenderCommandKind::SetRenderTarget)[0]->target, engine::RenderTargetIdentifier::Property(target));
    const auto clears = Of(record, RenderCommandKind::Clear);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0]->clearFlags, engine::ClearFlag::All);
    EXPECT_EQ(clears[0]->color, (engine::Color{0, 0, 0, 1}));

    const auto draws = Of(record, RenderCommandKind::Draw);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->drawn, (std::vector<engine::ObjectId>{a->Id()}));  // B's layer is left out
    const engine::Material* material = feature->DataPass->OverrideMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(draws[0]->overrideMaterial, material->Id());
    EXPECT_EQ(draws[0]->overridePass, 0);
    EXPECT_EQ(draws[0]->tags.size(), 3u);
    EXPECT_EQ(draws[0]->filtering.layerMask, ~(1 << testing::kLayerB));
    // The paths differ in how the target ends: the older one records an explicit release, while
    // for the graph the test looks at the pass entry and its culling flag.
    if (renderGraph) {
      const auto passes = Of(record, RenderCommandKind::GraphPass);
      ASSERT_EQ(passes.size(), 1u);
      EXPECT_FALSE(passes[0]->allowPassCulling);
    } else {
      const auto releases = Of(record, RenderCommandKind::ReleaseTemporary);
      ASSERT_EQ(releases.size(), 1u);
      EXPECT_EQ(releases[0]->propertyId, target);
    }
    // Whichever path ran, the temporary must no longer be registered once the camera is done.
    EXPECT_EQ(engine::RenderTemporaries::Get(target), nullptr);
  }
}

TEST_F(ReflectionDataPassTest, TheTargetIsTheCameraDividedByTheDownsample) {
  struct Case {
    int width, height, downsample, targetWidth, targetHeight;
  };
  ReflectionDataPass pass;
  // Sizes are cut to whole pixels: 1366 / 3 = 455.33 gives 455, and 768 / 3 gives exactly 256.
  for (const Case& c : {Case{1920, 1080, 3, 640, 360}, Case{1366, 768, 3, 455, 256}, Case{1280, 720, 1, 1280, 720},
                        Case{1280, 720, 4, 320, 180}}) {
    settings->Downsample.SetValue(c.downsample);
    // One pass is set up again for each case, so a downsample kept from the case before would give
    // a wrong size.
    pass.Setup(settings);
    engine::RenderTextureDescriptor camera;
    camera.width = c.width;
    camera.height = c.height;
    // The camera's eight samples must not carry over: the target description has to come back with
    // one.
    camera.msaaSamples = 8;
    const engine::RenderTextureDescriptor d = pass.TargetDescription(camera);
    EXPECT_EQ(d.width, c.targetWidth) << c.width;
    EXPECT_EQ(d.height, c.targetHeight) << c.height;
    EXPECT_EQ(d.msaaSamples, 1);
  }
  EXPECT_EQ(pass.renderPassEvent, 250);
  pass.Dispose();
}

TEST_F(ReflectionDataPassTest, AMissingOverrideShaderLogsOnceAndOnlyClears) {
  engine::Shader::Reset();  // forgets every shader entry, the backface one too
  // Puts back the scene's reflective shader and the main reflection shader, so the backface shader
  // is the one lookup expected to fail.
  engine::Shader::Register(testing::kReflectiveShader, {reflection_names::kDataPassTags[0]}, 2000);
  engine::Shader::Register(reflection_names::kReflectionShader, {"Pass"}, 3000);
  PlaceRenderers();
  // One error for each path's feature, however many frames it renders.
  ExpectLog(engine::LogType::Error, reflection_names::kBackfaceShader, 2);
  for (bool renderGraph : {false, true}) {
    SCOPED_TRACE(renderGraph ? "render graph" : "older path");
    Install(renderGraph);
    // Three frames for each of two features would give six errors if the pass logged per frame;
    // the two expected above show that it logs once per feature.
    StepFrames(3);
    EXPECT_TRUE(Of(LastRender(), RenderCommandKind::Draw).empty());
    EXPECT_EQ(Of(LastRender(), RenderCommandKind::Clear).size(), 1u);
    EXPECT_EQ(feature->DataPass->OverrideMaterial(), nullptr);
  }
}

TEST_F(ReflectionDataPassTest, TheOverrideMaterialIsMadeOnceAndKeptAfterDispose) {
  Install(true);
  StepFrames(2);
  engine::Material* material = feature->DataPass->OverrideMaterial();
  ASSERT_NE(material, nullptr);
  // A further frame must return the same pointer, which rules out a new material being made per
  // frame.
  StepFrames(1);
  EXPECT_EQ(feature->DataPass->OverrideMaterial(), material);
  // Taken before the feature is disposed and used afterwards, so the test relies on Dispose
  // leaving the pass object itself alive.
  ReflectionDataPass* pass = feature->DataPass.get();
  feature->Dispose(true);
  EXPECT_EQ(pass->OverrideMaterial(), material);
  // Dispose drops the depth handle but not the material, so the second Dispose below starts
  // without a handle.
  EXPECT_EQ(pass->DepthHandle(), nullptr);
  pass->Dispose();  // no handle: nothing to release
}

}  // namespace
}  // namespace gamecore
