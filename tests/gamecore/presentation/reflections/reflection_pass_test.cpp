// The main pass: its set-up into the shared material, the fade-curve textures, the frame
// routine on both recording paths (read off the render log), per-camera histories and the
// resources it keeps.
#include "gamecore/presentation/reflections/reflection_pass.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_renderer_group.h"
#include "gamecore/presentation/reflections/reflection_surface.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/gamecore/presentation/reflections/reflection_log_lines.h"
#include "tests/gamecore/presentation/reflections/reflection_test_scene.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::RenderCommandKind;
using engine::RenderResourceEventKind;
using engine::Vector4;
using Lines = std::vector<std::string>;

// Runs the main reflection pass and compares its recorded commands with literal lists, then checks
// the material, global shader values and objects it leaves behind. Surface adds something to
// reflect, Install picks the recording path, StepFrames renders, and LastRender or RenderOf
// returns the record that MainPassLines turns into text. Settings, materials, histories and the
// quad are static in the pass, so steps inside a test build on the ones before. A changed setting
// is followed by a stepped frame before its effect is read.
int Id(int index) { return ReflectionShaderIds::Id(index); }

class ReflectionPassTest : public testing::ReflectionSceneTest {
 protected:
  void SetUp() override {
    ReflectionSceneTest::SetUp();
    // The pass asks for motion vectors only while the application plays, and the temporal frames
    // expect that request.
    engine::Application::SetPlaying(true);
  }

  // A one-slot reflecting surface at z.
  ReflectionSurface* Surface(const char* name, float z, int slots = 1) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform().SetPosition({0, 0, z});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    std::vector<engine::Ref<engine::Material>> materials;
    // One material per slot, so a surface with three slots offers submeshes 0, 1 and 2 to the
    // submesh mask.
    for (int i = 0; i < slots; ++i) materials.emplace_back(engine::Material::Create(name, testing::kPlainShader));
    renderer->SetSharedMaterials(materials);
    return object->AddComponent<ReflectionSurface>();
  }

  // The camera's renders of the last frame stepped.
  const engine::CameraRenderRecord& RenderOf(const engine::Camera* which) const {
    // Walks back from the newest record. With two cameras the last record belongs to just one of
    // them, so LastRender would not do here.
    for (auto it = engine::RenderLog::Cameras().rbegin(); it != engine::RenderLog::Cameras().rend(); ++it) {
      if (it->camera == which->Id()) return *it;
    }
    // Static, so the returned reference stays valid when the camera has no record; the caller then
    // sees an empty one.
    static const engine::CameraRenderRecord none;
    return none;
  }

  int Count(RenderResourceEventKind kind, int propertyId = -1) const {
    int n = 0;
    // A negative property id counts events of the kind for every id; otherwise both kind and id
    // must match.
    for (const auto& e : engine::RenderLog::Resources()) n += e.kind == kind && (propertyId < 0 || e.propertyId == propertyId);
    return n;
  }

  // Uploads of the pass's two curve textures.
  int CurveUploads(const ReflectionPass& pass) const {
    // Reads the ids of both curve textures, so it may be called only after a frame has baked them.
    int n = 0;
    for (const auto& e : engine::RenderLog::Resources()) {
      n += e.kind == RenderResourceEventKind::TextureApplied &&
           (e.object == pass.CurveTextureA()->Id() || e.object == pass.CurveTextureB()->Id());
    }
    return n;
  }
};

// The lines of one blur level built from source.
Lines Level(int i, int w, int h, const std::string& source) {
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  const std::string level = "level" + std::to_string(i);
  // Two blits build a level: pass 3 into the scratch target #43, then pass 4 from there into the
  // level. The scratch target is released before the next level asks for it at a smaller size.
  return {"get " + level + " " + size + " ARGBHalf bilinear", "get #43 " + size + " ARGBHalf bilinear",
          "blit " + source + " -> #43 pass 3", "blit #43 -> " + level + " pass 4", "release #43"};
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The last eight lines of a complete frame. #43 is absent because each level releases it, and #47
// because it is freed at the end of the camera. The composite therefore stands ninth from the end,
// which is why tests read size() - 9.
const Lines kReleases = {"release level0", "release level1", "release level2", "release level3",
                         "release level4", "release #44",    "release #42",    "release #48"};

using ReflectionPassSetupTest = testing::GameTest;

TEST_F(ReflectionPassSetupTest, SetupStoresTheSettingsFoundAndTakesTheFeaturesEventOnlyWhenActive) {
  engine::RenderPipelineAsset asset;
  engine::ScriptableRenderer renderer(asset);
  ReflectionsRendererFeature feature;
  feature.PassEvent = 320;
  ReflectionPass pass;
  const int startEvent = pass.renderPassEvent;

  // No stack.
  EXPECT_FALSE(pass.Setup(renderer, feature));
  // Setup returns false and the stored settings are empty, not left over from an earlier camera.
  EXPECT_EQ(ReflectionPass::CurrentSettings().Get(), nullptr);

  auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
  ReflectionSettings* source = volume->profile.Add<ReflectionSettings>();
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->UpdateVolumeStack();
  // The pass reads the current stack, which a test without a rendered frame has to set by hand.
  engine::VolumeManager::SetCurrentStack(&engine::VolumeManager::StackOf(*camera));
  // The pass is expected to store this component of the stack, not the source component on the
  // volume's profile.
  ReflectionSettings* blended = engine::VolumeManager::CurrentStack()->GetComponent<ReflectionSettings>();

  // Inactive settings are stored all the same; nothing else changes.
  EXPECT_FALSE(pass.Setup(renderer, feature));
  EXPECT_EQ(ReflectionPass::CurrentSettings().Get(), blended);
  EXPECT_EQ(ReflectionPass::CurrentFeature, nullptr);
  EXPECT_EQ(pass.Renderer(), nullptr);
  EXPECT_EQ(pass.renderPassEvent, startEvent);

  source->Intensity.Override(0.4f);
  // Overriding the source is not enough: the stack must be blended again before Setup can see the
  // new intensity.
  camera->UpdateVolumeStack();
  EXPECT_TRUE(pass.Setup(renderer, feature));
  EXPECT_EQ(ReflectionPass::CurrentFeature, &feature);
  EXPECT_EQ(pass.Renderer(), &renderer);
  EXPECT_EQ(pass.renderPassEvent, 320);

  // A feature that goes away is no current feature.
  {
    // Its own scope destroys the feature while it is the current one, so the check after the block
    // shows that the static does not keep a pointer to a dead object.
    ReflectionsRendererFeature passing;
    EXPECT_TRUE(pass.Setup(renderer, passing));
  }
  EXPECT_EQ(ReflectionPass::CurrentFeature, nullptr);
}

TEST_F(ReflectionPassTest, SetupAsATable) {
  struct Case {
    float intensity, fadeEnd;
    bool stencil;
    bool runs;
    float stencilCompare;
  };
  // Zero intensity or a zero fade end is enough, alone, to keep the effect off. The compare value
  // in those two rows is a filler, as the loop moves on before reading it.
  const Case cases[] = {{0.0f, 1.0f, false, false, 0}, {1.0f, 0.0f, false, false, 0}, {1.0f, 1.0f, false, true, 8},
                        {1.0f, 1.0f, true, true, 6}};
  Install(true)->UseMask = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Number(c.intensity) + " " + testing::Number(c.fadeEnd) + (c.stencil ? " stencil" : ""));
    settings->Intensity.Override(c.intensity);
    settings->FadeEnd.Override(c.fadeEnd);
    settings->StencilTestEnabled.Override(c.stencil);
    StepFrames(1);
    const engine::CameraRenderRecord& record = LastRender();
    ASSERT_NE(ReflectionPass::CurrentSettings().Get(), nullptr);  // stored either way
    if (!c.runs) {
      // No pass at all, although the mask is switched on: the mask pass stays out together with
      // the main one.
      EXPECT_TRUE(record.passes.empty());
      continue;
    }
    const auto draws = testing::MainPassDraws(record);
    ASSERT_FALSE(draws.empty());
    // The material as it was at the last draw, copied into the log; later changes to the live
    // material do not reach it.
    const engine::MaterialSnapshot& m = *draws.back()->material;
    EXPECT_EQ(m.VectorAt(Id(24)), (Vector4{0.3f, 0.0001f, 1.0f, 0.0f}));
    EXPECT_EQ(m.VectorAt(Id(26)), (Vector4{0.5f, 0.0f, 1.0f, 15.0f}));
    EXPECT_EQ(m.VectorAt(Id(27)), (Vector4{0.3f * 0.05f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m.Float(Id(35)), c.stencilCompare);
    EXPECT_EQ(m.Float(Id(34)), 1.0f);
    EXPECT_EQ(m.VectorAt(Id(23)), (Vector4{0.3f, 16.0f, 6.0f, 24.0f}));
    EXPECT_TRUE(m.HasKeyword(reflection_names::kMaskKeyword));
    EXPECT_TRUE(m.HasKeyword(reflection_names::kEdgeKeyword));
    EXPECT_TRUE(m.HasKeyword(reflection_names::kFallbackKeyword));
    EXPECT_FALSE(m.HasKeyword(reflection_names::kContactKeyword));
    // The noise texture from the content's resources, on every Setup.
    EXPECT_FALSE(m.Texture(Id(1)).IsNone());
  }

  // With the G-buffer and the mask off, the step-10 values stay as the last Setup left them.
  feature->UseMask = false;
  settings->MaxSteps.Override(64);
  settings->EdgeFade.Override(0.0f);
  StepFrames(1);
  // The live shared material, which later frames of this test write to; the reference stays good
  // while no Dispose runs.
  const engine::Material& material = *ReflectionPass::ReflectionMaterial().Get();
  EXPECT_EQ(material.GetVector(Id(23)), (Vector4{0.3f, 16.0f, 6.0f, 24.0f}));
  EXPECT_TRUE(material.IsKeywordEnabled(reflection_names::kMaskKeyword));
  EXPECT_TRUE(material.IsKeywordEnabled(reflection_names::kEdgeKeyword));
  // The same edge fade of 0 does arrive here, down from 0.3 in the table above, while the edge
  // keyword keeps its old state.
  EXPECT_EQ(material.GetVector(Id(24)).x, 0.0f);  // written on every Setup

  // The contact keyword needs a trace mode other than 1, a contact blend and the G-buffer.
  settings->ContactBlend.Override(0.2f);
  feature->UseGBuffer = true;
  StepFrames(1);
  EXPECT_TRUE(material.IsKeywordEnabled(reflection_names::kContactKeyword));
  settings->TracingMode.Override(1);
  StepFrames(1);
  // Contact blend and G-buffer are still on, so the trace mode alone switches the keyword off.
  EXPECT_FALSE(material.IsKeywordEnabled(reflection_names::kContactKeyword));
  EXPECT_TRUE(material.IsKeywordEnabled(reflection_names::kModeKeyword));

  // Globals: backface keyword and thickness, probe keyword.
  settings->BackfaceDepthEnabled.Override(true);
  settings->ProbeBlend.Override(0.5f);
  settings->ProbeBlendMode.Override(0);  // the main set-up's own probe keyword agrees
  StepFrames(1);
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(reflection_names::kBackfaceKeyword));
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(Id(37)), 0.16f);
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(reflection_names::kProbeKeyword));
}

TEST_F(ReflectionPassTest, AsksForNormalsWithoutTheGBufferAndMotionOnlyWhilePlaying) {
  struct Case {
    bool useNormals, useGBuffer, temporal, playing;
    int inputs;
  };
  constexpr int kDepth = engine::ScriptableRenderPassInput::Depth;
  constexpr int kNormal = engine::ScriptableRenderPassInput::Normal;
  constexpr int kMotion = engine::ScriptableRenderPassInput::Motion;
  // The inputs are flag bits. With the G-buffer, normals are not requested even if wanted (row 3);
  // with temporal on but the application not playing, motion is not requested (rows 5 and 6).
  // Depth is in every row.
  const Case cases[] = {
      {false, false, false, true, kDepth},          {true, false, false, true, kDepth | kNormal},
      {true, true, false, true, kDepth},            {false, true, true, true, kDepth | kMotion},
      {true, false, true, false, kDepth | kNormal}, {false, false, true, false, kDepth},
  };
  // Setup is called directly here, outside a rendered frame, so the camera's stack has to be made
  // current first.
  engine::VolumeManager::SetCurrentStack(&engine::VolumeManager::StackOf(*camera));
  engine::RenderPipelineAsset asset;
  engine::ScriptableRenderer renderer(asset);
  for (const Case& c : cases) {
    ReflectionsRendererFeature owner;
    owner.UseNormals = c.useNormals;
    owner.UseGBuffer = c.useGBuffer;
    settings->TemporalEnabled.Override(c.temporal);
    camera->UpdateVolumeStack();
    engine::Application::SetPlaying(c.playing);
    // A new pass for each row, so input flags from the previous row cannot leak into this one.
    ReflectionPass pass;
    ASSERT_TRUE(pass.Setup(renderer, owner));
    EXPECT_EQ(pass.GetRequiredInput(), c.inputs) << c.useNormals << c.useGBuffer << c.temporal << c.playing;
    engine::CommandBuffer cmd;
    engine::RenderingData data;
    // GetRequiredInput only reports the flags; this call is what has to put them on the pass.
    pass.OnCameraSetup(cmd, data);
    EXPECT_EQ(pass.Input(), c.inputs);
  }
}

TEST_F(ReflectionPassTest, WithoutTheReflectionShaderTheEffectStaysOffWithOneErrorUntilTheShaderComes) {
  engine::Shader::Reset();
  // Registered again so that the data pass does not add an error of its own to the one expected
  // below.
  engine::Shader::Register(reflection_names::kBackfaceShader, {"Backface"}, 2000);
  Install(true);
  // One error over three frames: the failed lookup repeats but must not be logged again.
  ExpectLog(engine::LogType::Error, "not found; reflections stay off", 1);
  StepFrames(3);
  EXPECT_TRUE(LastRender().passes.empty());
  EXPECT_FALSE(ReflectionPass::ReflectionMaterial());

  // The shader appears after three failed frames and the next frame has a material, so a failed
  // lookup must not be remembered for good.
  engine::Shader::Register(reflection_names::kReflectionShader, {"Pass"}, 3000);
  StepFrames(1);
  ASSERT_EQ(LastRender().passes.size(), 1u);
  EXPECT_TRUE(ReflectionPass::ReflectionMaterial());
  // Without the group shader nothing is said and no group is drawn.
  EXPECT_FALSE(ReflectionPass::GroupMaterial());
  feature->UseGBuffer = true;
  a = At("A", {0, 0, 10}, testing::kReflectiveShader);
  // A group is present and the G-buffer is on, so the group shader is what keeps a renderer draw
  // from being recorded.
  a->GetGameObject().AddComponent<ReflectionRendererGroup>();
  StepFrames(1);
  for (const auto* draw : testing::MainPassDraws(LastRender())) EXPECT_NE(draw->kind, RenderCommandKind::DrawRenderer);
}

TEST_F(ReflectionPassTest, GroupsDrawTheirLiveEnabledVisibleRenderersWithEveryPass) {
  feature = Install(false);
  feature->UseGBuffer = true;
  a = At("A", {0, 0, 10}, testing::kReflectiveShader);
  b = At("B", {0, 0, -10}, testing::kReflectiveShader);  // behind: not visible
  c = At("C", {0, 0, 12}, testing::kReflectiveShader);
  engine::GameObject* group = engine::GameObject::Create("Group");
  auto* component = group->AddComponent<ReflectionRendererGroup>();
  // Of the three listed, B is outside the view and C is disabled, which leaves A. Both must be
  // skipped without disturbing the rest of the list.
  component->Renderers = {a, b, c};
  c->SetEnabled(false);
  StepFrames(1);
  Lines draws;
  for (const auto* draw : testing::MainPassDraws(LastRender())) {
    if (draw->kind == RenderCommandKind::DrawRenderer) draws.push_back(testing::Line(*draw));
  }
  // Pass -1 stands for every pass of the group material, recorded as a single draw.
  EXPECT_EQ(draws, (Lines{"draw A sub 0 pass -1"}));
  ASSERT_TRUE(ReflectionPass::GroupMaterial());
  // The index counts quads too, because MainPassDraws keeps both kinds of draw in their recorded
  // order.
  EXPECT_EQ(testing::MainPassDraws(LastRender())[2]->material->material, ReflectionPass::GroupMaterial().Id());
}

TEST_F(ReflectionPassTest, FadeCurvesAreBakedWhenTheirKeyChanges) {
  Install(true);
  // Mode 10 switches the curves on, and mode 0 at the end of the test switches their keyword off.
  settings->FadeMode.Override(10);
  StepFrames(1);
  ReflectionPass& pass = *feature->MainPass;
  ASSERT_NE(pass.CurveTextureA(), nullptr);
  ASSERT_NE(pass.CurveTextureB(), nullptr);
  EXPECT_EQ(pass.CurveTextureB()->Width(), 256);
  EXPECT_EQ(pass.CurveTextureB()->Height(), 1);
  EXPECT_EQ(pass.CurveTextureB()->Format(), engine::TextureFormat::RHalf);
  EXPECT_TRUE(pass.CurveTextureB()->IsLinear());
  EXPECT_EQ(pass.CurveTextureB()->MipmapCount(), 1);
  EXPECT_FLOAT_EQ(ReflectionSettings::FadeCurveBKey, 2.25f);
  EXPECT_FLOAT_EQ(ReflectionSettings::FadeCurveAKey, 2.5f);
  const engine::AnimationCurve& curveB = settings->FadeCurveB.Value();
  // Pixel i holds the curve at i / 255, so the first and last pixels hit 0 and 1 exactly; pixel 64
  // is the curve at about 0.251. Curve A is a straight ramp, so its pixels equal that position.
  for (int i : {0, 1, 64, 127, 128, 200, 255}) {
    EXPECT_FLOAT_EQ(pass.CurveTextureB()->GetPixelColor(i, 0).r, curveB.Evaluate(static_cast<float>(i) / 255.0f)) << i;
    EXPECT_NEAR(pass.CurveTextureA()->GetPixelColor(i, 0).r, static_cast<float>(i) / 255.0f, 1e-6f) << i;
  }
  EXPECT_EQ(engine::Shader::GetGlobalTexture(Id(6)), pass.CurveTextureA());
  EXPECT_EQ(engine::Shader::GetGlobalTexture(Id(7)), pass.CurveTextureB());
  EXPECT_TRUE(ReflectionPass::ReflectionMaterial()->IsKeywordEnabled(reflection_names::kCurveKeyword));
  // One upload for each of the two textures; the checks below count on from here.
  EXPECT_EQ(CurveUploads(pass), 2);

  StepFrames(1);  // same keys: no upload
  EXPECT_EQ(CurveUploads(pass), 2);
  // Makes both curves count as changed, so the next frame uploads two more textures: 2 + 2 = 4.
  settings->OnValidate();
  StepFrames(1);
  EXPECT_EQ(CurveUploads(pass), 4);

  settings->FadeMode.Override(0);
  StepFrames(1);
  EXPECT_FALSE(ReflectionPass::ReflectionMaterial()->IsKeywordEnabled(reflection_names::kCurveKeyword));
}

class ReflectionPassFrameTest : public ReflectionPassTest {
 protected:
  void SetUp() override {
    ReflectionPassTest::SetUp();
    // The expected lists below are worked out from this size; changing it changes every target
    // size in them.
    engine::Screen::SetResolution(1920, 1080, false);
    settings->TemporalEnabled.Override(true);
  }
};

TEST_F(ReflectionPassFrameTest, GoldenFramesOnBothPaths) {
  ReflectionSurface* surface = Surface("S", 10);
  for (bool renderGraph : {true, false}) {
    SCOPED_TRACE(renderGraph ? "render graph" : "older path");
    // The counts of freed temporaries below cover the whole resource log, so the first path's
    // events have to be cleared.
    engine::RenderLog::Reset();
    Install(renderGraph);
    StepFrames(1);
    const engine::CameraRenderRecord& first = LastRender();
    EXPECT_EQ(testing::MainPassLines(first, true).front(), "inputs 9");  // depth and motion
    // Working size, auxiliary target #48, working colour #42 with the surface draw, trace into
    // #44, history, five blur levels, composite and releases. Levels halve in whole pixels: 135 /
    // 2 gives 67 and 67 / 2 gives 33. The history is new, so pass 9 fills #47 and then the history
    // itself.
    const Lines frame1 = Join({{"vector #25 (1920, 1080, 0.618034, 0.03)", "keyword probe off", "get #48 1920x1080 RHalf point",
                                "target #48", "quad pass 13", "get #42 1920x1080 ARGBHalf depth point", "target #42",
                                "clear colour depth", "draw S sub 0 pass 1", "keyword probe off",
                                "get #44 1920x1080 ARGBHalf point", "blit camera -> #44 pass 2", "global #46 = history",
                                "get #47 1920x1080 ARGBHalf bilinear", "blit #44 -> #47 pass 9", "blit #47 -> history pass 9"},
                               Level(0, 960, 540, "#47"),
                               Level(1, 480, 270, "level0"),
                               Level(2, 240, 135, "level1"),
                               Level(3, 120, 67, "level2"),
                               Level(4, 60, 33, "level3"),
                               {"blit #47 -> camera pass 6"},
                               kReleases});
    EXPECT_EQ(testing::MainPassLines(first), frame1);
    ASSERT_EQ(ReflectionPass::HistoryTextures().size(), 1u);
    const engine::RenderTexture* history = ReflectionPass::HistoryTextures().begin()->second.texture.Get();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->Width(), 1920);
    EXPECT_EQ(history->Height(), 1080);
    EXPECT_EQ(history->Depth(), 0);
    // #47 has no release line in the list; the pipeline frees it when the camera ends, and it must
    // be the one temporary left for that.
    EXPECT_EQ(Count(RenderResourceEventKind::TemporaryFreedAtCameraEnd, Id(47)), 1);
    EXPECT_EQ(Count(RenderResourceEventKind::TemporaryFreedAtCameraEnd), 1);  // everything else released
    ASSERT_EQ(surface->Renderers.size(), 1u);
    // Kept to show in the next frame that the surface goes on using its material instance and does
    // not make another.
    const engine::ObjectId instance = surface->Renderers[0].Materials[0].Id();

    // Frame 2: the record stays prepared, the history accumulates.
    StepFrames(1);
    const Lines frame2 = testing::MainPassLines(LastRender());
    // Index 14 is the temporal step. It was pass 9 while the history was new and is pass 10 now
    // that there is something to accumulate onto.
    EXPECT_EQ(frame2[14], "blit #44 -> #47 pass 10");
    EXPECT_EQ(frame2.size(), frame1.size());
    EXPECT_EQ(surface->Renderers[0].Materials[0].Id(), instance);

    // A resize makes a new history at the new size, initialised with pass 9.
    const engine::ObjectId oldHistory = history->Id();
    engine::Screen::SetResolution(1280, 720, false);
    StepFrames(1);
    EXPECT_EQ(testing::MainPassLines(LastRender())[14], "blit #44 -> #47 pass 9");
    EXPECT_EQ(ReflectionPass::HistoryTextures().begin()->second.texture->Width(), 1280);
    // The old texture has to be gone from the object table, not just replaced in the map, or each
    // resize would leave one behind.
    EXPECT_EQ(engine::ObjectTable::Resolve(oldHistory), nullptr);

    // Temporal off: the history is destroyed, its entry stays, the composite reads the trace.
    settings->TemporalEnabled.Override(false);
    StepFrames(1);
    ASSERT_EQ(ReflectionPass::HistoryTextures().size(), 1u);
    EXPECT_FALSE(ReflectionPass::HistoryTextures().begin()->second.texture);
    const Lines off = testing::MainPassLines(LastRender());
    // Without the temporal step there is no #47, so the composite takes its input from the trace
    // target #44.
    EXPECT_EQ(off[off.size() - 9], "blit #44 -> camera pass 6");

    // Restores what the second round's expected list assumes, the temporal step and the full size.
    settings->TemporalEnabled.Override(true);
    engine::Screen::SetResolution(1920, 1080, false);
    engine::GraphicsSettings::SetDefaultRenderPipeline(nullptr);  // disposes: the history goes
    EXPECT_TRUE(ReflectionPass::HistoryTextures().empty());
  }
}

TEST_F(ReflectionPassFrameTest, CompositeBlurAndJitterSettings) {
  Surface("S", 10);
  Install(true);
  // Paired by position with the pass numbers below: mode 2 composites with pass 7, while modes 1
  // and 3 share pass 5.
  const int modes[] = {0, 1, 2, 3, 10, 11};
  const int passes[] = {6, 5, 7, 5, 11, 12};
  for (int i = 0; i < 6; ++i) {
    settings->CompositeMode.Override(modes[i]);
    StepFrames(1);
    const Lines lines = testing::MainPassLines(LastRender());
    EXPECT_EQ(lines[lines.size() - 9], "blit #47 -> camera pass " + std::to_string(passes[i])) << modes[i];
  }

  // The chain starts at an eighth of the 960x540 seen in the golden frame: 540 / 8 = 67.5, cut to
  // 67. It halves from there, 67, 33, 16, 8 and 4 in height.
  settings->BlurDownsample.Override(8);
  StepFrames(1);
  Lines sizes;
  for (const std::string& line : testing::MainPassLines(LastRender())) {
    // "get level0 " is 11 characters long, so the size starts at position 11 and runs to the next
    // space.
    if (line.rfind("get level", 0) == 0) sizes.push_back(line.substr(11, line.find(' ', 11) - 11));
  }
  EXPECT_EQ(sizes, (Lines{"120x67", "60x33", "30x16", "15x8", "7x4"}));

  settings->JitterEnabled.Override(true);
  settings->JitterScale.Override(0.5f);
  const auto jitterOf = [&] {
    for (const auto& c : LastRender().commands) {
      if (c.kind == RenderCommandKind::SetGlobalVector && c.propertyId == Id(25)) return c.vector.z;
    }
    // No jitter vector was recorded. The expected values are zero or more, so -1 cannot pass for
    // one of them.
    return -1.0f;
  };
  StepFrames(1);
  const std::int64_t frame = LastRender().frame;
  // The jitter depends on the frame number modulo 480: frame 3 would give 3 * 0.618034 = 1.854102.
  EXPECT_FLOAT_EQ(jitterOf(), static_cast<float>(frame % 480) * 0.618034f);
  while (engine::Time::FrameCount() % 480 != 479) StepFrames(1);
  // The loop stops on a frame with remainder 479, so this step renders remainder 0, where the
  // jitter starts again from zero.
  StepFrames(1);
  ASSERT_EQ(LastRender().frame % 480, 0);
  EXPECT_EQ(jitterOf(), 0.0f);
}

TEST_F(ReflectionPassFrameTest, ASceneViewRendersOnTheOlderPathOnlyWhenAllowed) {
  Surface("S", 10);
  camera->cameraType = engine::Camera::Type::SceneView;
  // The older path obeys this setting and records nothing for the scene view; the graph path draws
  // in spite of it.
  settings->SceneViewEnabled.Override(false);
  for (bool renderGraph : {false, true}) {
    Install(renderGraph);
    StepFrames(1);
    const Lines lines = testing::MainPassLines(LastRender());
    if (renderGraph) {
      ASSERT_FALSE(lines.empty());
      // Temporal counts as off for a scene view: no history.
      EXPECT_EQ(lines[lines.size() - 9], "blit #44 -> camera pass 6");
      EXPECT_TRUE(ReflectionPass::HistoryTextures().empty());
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(ReflectionPassFrameTest, EachCameraHasItsOwnSizeAndHistory) {
  Surface("S", 10);
  engine::Camera* second = engine::GameObject::Create("Second")->AddComponent<engine::Camera>();
  // A target of its own makes this camera 1280x720 while the other follows the screen, so a size
  // shared between them would show.
  second->targetTexture = engine::RenderTexture::Create(1280, 720, 24, engine::RenderTextureFormat::Default);
  Install(true);
  StepFrames(1);
  EXPECT_EQ(testing::MainPassLines(RenderOf(camera))[0], "vector #25 (1920, 1080, 0.618034, 0.03)");
  EXPECT_EQ(testing::MainPassLines(RenderOf(second))[0], "vector #25 (1280, 720, 0.618034, 0.03)");
  ASSERT_EQ(ReflectionPass::HistoryTextures().size(), 2u);
  // The map is keyed by the camera's id, so each camera finds a history of its own size.
  EXPECT_EQ(ReflectionPass::HistoryTextures().at(second->Id()).texture->Width(), 1280);

  // The changed flag is consumed by the first camera that reaches its surfaces: a surface the
  // first camera culls is not re-applied by the second.
  ReflectionSurface* side = Surface("Side", 0);
  side->GetGameObject().GetTransform().SetPosition({100, 0, 0});
  // Moved sideways with the surface: the second camera now sees it and the first culls it.
  second->GetGameObject().GetTransform().SetPosition({100, 0, -10});
  StepFrames(1);
  // The first preparation happens without the changed flag; the flag matters for values changed
  // after that.
  ASSERT_TRUE(side->Renderers[0].Prepared);
  engine::Material* instance = side->Renderers[0].Materials[0].Get();
  // The new value is set before the flag is raised. Since the first camera uses the flag up, the
  // instance must still hold 0.75 below and not 0.4.
  side->Smoothness = 0.4f;
  ReflectionSurface::SurfacesChanged = true;
  StepFrames(1);
  EXPECT_FALSE(ReflectionSurface::SurfacesChanged);
  EXPECT_FLOAT_EQ(instance->GetVector(Id(21)).x, 0.75f);
}

TEST_F(ReflectionPassFrameTest, EarlyEnds) {
  // Leaves the history out of the frames, so the short lists below hold nothing but what the early
  // ends let through.
  settings->TemporalEnabled.Override(false);
  Install(true);
  // No surfaces, G-buffer main off: only the working size.
  StepFrames(1);
  EXPECT_EQ(testing::MainPassLines(LastRender()), (Lines{"vector #25 (1920, 1080, 0.618034, 0.03)"}));

  // With the mask: also the auxiliary target and the colour copy, both freed at camera end.
  feature->UseMask = true;
  // The frame stops after the colour copy and never reaches the releases, so #42 and #48 are left
  // for the pipeline to free.
  StepFrames(1);
  EXPECT_EQ(testing::MainPassLines(LastRender()),
            (Lines{"vector #25 (1920, 1080, 0.618034, 0.03)", "get #48 1920x1080 RHalf point", "target #48", "quad pass 13",
                   "keyword probe off", "get #42 1920x1080 ARGBHalf depth point", "blit camera -> #42 pass 8"}));
  EXPECT_EQ(Count(RenderResourceEventKind::TemporaryFreedAtCameraEnd, Id(42)), 1);
  EXPECT_EQ(Count(RenderResourceEventKind::TemporaryFreedAtCameraEnd, Id(48)), 1);
  feature->UseMask = false;

  // Surfaces all hidden, invisible or culled: nothing composited.
  ReflectionSurface* hidden = Surface("Hidden", 10);
  // A smoothness of zero hides a surface: it is looked at and marked hidden, but not drawn.
  hidden->Smoothness = 0.0f;
  ReflectionSurface* behind = Surface("Behind", -10);
  ReflectionSurface* off = Surface("Off", 10);
  off->GetGameObject().GetComponent<engine::Renderer>()->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(testing::MainPassLines(LastRender()), (Lines{"vector #25 (1920, 1080, 0.618034, 0.03)", "keyword probe off"}));
  EXPECT_TRUE(hidden->Renderers[0].Hidden);
  // The surface behind the camera is culled before it is prepared, so it costs no material
  // instance.
  EXPECT_FALSE(behind->Renderers[0].Prepared);

  // Trace mode 1: the composite reads the working colour, nothing traced or blurred.
  Surface("S", 10);
  settings->TracingMode.Override(1);
  StepFrames(1);
  const Lines lines = testing::MainPassLines(LastRender());
  // Skips the nine opening lines, which end with the surface draw. The releases are recorded in
  // full all the same, though no blur level was built.
  EXPECT_EQ(Lines(lines.begin() + 9, lines.end()), Join({{"blit #42 -> camera pass 6"}, kReleases}));
}

TEST_F(ReflectionPassFrameTest, SurfaceDrawsFollowTheMaskAndTheFrustum) {
  settings->TemporalEnabled.Override(false);
  ReflectionSurface* three = Surface("Three", 10, 3);
  // 5 is binary 101: submeshes 0 and 2 are drawn and 1 is skipped.
  three->SubmeshMask = 5;
  Surface("Outside", 10)->GetGameObject().GetTransform().SetPosition({500, 0, 10});
  // Statically batched: its own box is in view, its stored submesh bounds are not.
  ReflectionSurface* batched = Surface("Batched", 10, 2);
  auto* renderer = batched->GetGameObject().GetComponent<engine::Renderer>();
  renderer->isPartOfStaticBatch = true;
  // Slots 0 and 1 of this renderer map to submeshes 1 and 2 of the combined mesh; submesh 0, near
  // x = 0, lies in view but is not part of it.
  renderer->subMeshStartIndex = 1;
  engine::Mesh* combined = engine::Mesh::Create("Combined");
  combined->vertices = {{0, 0, 10}, {1, 0, 10}, {300, 0, 10}, {301, 0, 10}, {400, 0, 10}, {401, 0, 10}};
  combined->SetSubMeshCount(3);
  // The repeated index makes a triangle without area, which is enough here because only the
  // submesh bounds matter.
  combined->SetTriangles({0, 1, 0}, 0);
  combined->SetTriangles({2, 3, 2}, 1);
  combined->SetTriangles({4, 5, 4}, 2);
  batched->GetGameObject().AddComponent<engine::MeshFilter>()->sharedMesh = combined;
  Install(false);
  const auto drawLines = [&] {
    Lines draws;
    for (const std::string& line : testing::MainPassLines(LastRender())) {
      if (line.rfind("draw", 0) == 0) draws.push_back(line);
    }
    return draws;
  };
  // The first frame cannot test the batched renderer yet (no stored bounds before it is
  // prepared); from the next on its stored bounds cull it.
  StepFrames(1);
  EXPECT_EQ(drawLines(), (Lines{"draw Three sub 0 pass 1", "draw Three sub 2 pass 1", "draw Batched sub 0 pass 1",
                                "draw Batched sub 1 pass 1"}));
  StepFrames(1);
  EXPECT_EQ(drawLines(), (Lines{"draw Three sub 0 pass 1", "draw Three sub 2 pass 1"}));
  ASSERT_TRUE(batched->Renderers[0].Prepared);
  EXPECT_TRUE(batched->Renderers[0].UseStoredBounds);
  // The union of submeshes 1 and 2, from x = 300 to x = 401. Including submesh 0 would pull the
  // minimum to 0 and the renderer would not be culled.
  EXPECT_EQ(batched->Renderers[0].StoredBounds.Min(), (engine::Vector3{300, 0, 10}));
  EXPECT_EQ(batched->Renderers[0].StoredBounds.Max(), (engine::Vector3{401, 0, 10}));

  // The draw's instance holds the surface's values.
  const auto draw = testing::MainPassDraws(LastRender());
  const engine::MaterialSnapshot* surfaceDraw = nullptr;
  for (const auto* d : draw) {
    // Keeps the last renderer draw; by this frame the batched surface is culled, so it belongs to
    // the surface named Three.
    if (d->kind == RenderCommandKind::DrawRenderer) surfaceDraw = d->material.get();
  }
  ASSERT_NE(surfaceDraw, nullptr);
  EXPECT_EQ(surfaceDraw->VectorAt(Id(24)).w, 1.0f);  // the reflectivity weight
  EXPECT_EQ(surfaceDraw->VectorAt(Id(21)).x, 0.75f);  // the smoothness
}

// The ids of the live materials, meshes and textures.
std::set<engine::ObjectId> LiveAssets() {
  // Ids instead of a count, so an asset that is destroyed and made again each frame also changes
  // the result.
  std::set<engine::ObjectId> ids;
  engine::ObjectTable::ForEachLive([&](engine::Object& o) {
    if (dynamic_cast<engine::Material*>(&o) != nullptr || dynamic_cast<engine::Mesh*>(&o) != nullptr ||
        dynamic_cast<engine::Texture2D*>(&o) != nullptr || dynamic_cast<engine::RenderTexture*>(&o) != nullptr) {
      ids.insert(o.Id());
    }
  });
  return ids;
}

TEST_F(ReflectionPassFrameTest, AHundredFramesMakeNothingNewAndADestroyedCameraFreesItsHistory) {
  Surface("S", 10);
  engine::Camera* second = engine::GameObject::Create("Second")->AddComponent<engine::Camera>();
  second->targetTexture = engine::RenderTexture::Create(1280, 720, 24, engine::RenderTextureFormat::Default);
  feature = Install(true);
  // Mask, fade curves, temporal history and a second camera are on together, to have as many kinds
  // of resource as possible in play.
  feature->UseMask = true;
  settings->FadeMode.Override(10);
  StepFrames(1);
  // Taken after one frame, when lazily made resources exist; the 99 frames that follow must
  // neither add nor replace one.
  const std::set<engine::ObjectId> after1 = LiveAssets();
  StepFrames(99);
  EXPECT_EQ(LiveAssets(), after1);
  ASSERT_EQ(ReflectionPass::HistoryTextures().size(), 2u);

  // The id is copied first, because the map entry disappears along with the camera.
  const engine::ObjectId gone = ReflectionPass::HistoryTextures().at(second->Id()).texture.Id();
  engine::Runtime::Current().Destroy(&second->GetGameObject());
  // By the end of these frames the pass must have noticed the dead camera and freed its history;
  // the entry of the living one stays.
  StepFrames(2);
  EXPECT_EQ(ReflectionPass::HistoryTextures().size(), 1u);
  EXPECT_EQ(engine::ObjectTable::Resolve(gone), nullptr);
}

TEST_F(ReflectionPassTest, DisposeFreesMaterialsHistoriesAndCurvesButKeepsNoiseQuadAndLevelIds) {
  Install(true);
  settings->FadeMode.Override(10);
  settings->TemporalEnabled.Override(true);
  engine::Screen::SetResolution(640, 360, false);
  engine::GameObject* object = engine::GameObject::Create("S");
  object->GetTransform().SetPosition({0, 0, 10});
  object->AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Create("S"));
  object->AddComponent<ReflectionSurface>();
  StepFrames(1);
  ReflectionPass& pass = *feature->MainPass;
  // Local copies of the references. They turn false when the object itself is destroyed, so the
  // checks after Dispose test more than the pass letting go of its own.
  const engine::Ref<engine::Material> material = ReflectionPass::ReflectionMaterial();
  const engine::Ref<engine::Material> group = ReflectionPass::GroupMaterial();
  const engine::Ref<engine::Texture2D> curveA(pass.CurveTextureA());
  const engine::Ref<engine::Texture2D> noise(pass.NoiseTexture());
  ASSERT_EQ(ReflectionPass::HistoryTextures().size(), 1u);
  const engine::Ref<engine::RenderTexture> history = ReflectionPass::HistoryTextures().begin()->second.texture;
  // Everything must exist beforehand, or the false results after Dispose would prove nothing.
  ASSERT_TRUE(material && group && curveA && noise && history);

  pass.Dispose();
  EXPECT_FALSE(material);
  EXPECT_FALSE(group);
  EXPECT_FALSE(curveA);
  EXPECT_FALSE(history);
  EXPECT_TRUE(ReflectionPass::HistoryTextures().empty());
  // The noise texture, the quad and the level ids must survive, since later frames go on using
  // them.
  EXPECT_TRUE(noise);
  EXPECT_TRUE(ReflectionPass::FullscreenQuad());
  EXPECT_EQ(ReflectionPass::LevelIds().size(), 5u);
  // The next frame makes the materials again.
  StepFrames(1);
  EXPECT_TRUE(ReflectionPass::ReflectionMaterial());
}

TEST_F(ReflectionPassTest, TheQuadIsBuiltOnceAndRebuiltWhenDestroyed) {
  engine::Mesh* quad = ReflectionPass::GetFullscreenQuad();
  EXPECT_EQ(ReflectionPass::GetFullscreenQuad(), quad);
  // Two triangles that share the edge between vertices 1 and 2, four vertices in total.
  EXPECT_EQ(quad->GetTriangles(0), (std::vector<int>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(quad->vertices[1], (engine::Vector3{-1, 1, 0}));
  EXPECT_EQ(quad->uv[2], (engine::Vector2{1, 0}));
  EXPECT_FALSE(quad->isReadable());
  // The cached static reference now points to a dead mesh, and the next call has to notice that
  // and build another.
  engine::Mesh::Destroy(quad);
  EXPECT_NE(ReflectionPass::GetFullscreenQuad(), nullptr);
}

TEST_F(ReflectionPassTest, RenderGraphUsesAndFrameTexturesOnTheMaterial) {
  feature = Install(true);
  // Normals are wanted and the G-buffer is off, so normals are requested; with temporal on, motion
  // joins colour and depth to make the four uses below.
  feature->UseNormals = true;
  settings->TemporalEnabled.Override(true);
  StepFrames(1);
  const engine::RenderCommand* graphPass = nullptr;
  for (const auto& c : LastRender().commands) {
    // Matched by name, so a graph entry of another pass cannot be taken for the main one.
    if (c.kind == RenderCommandKind::GraphPass && c.name == reflection_names::kMainPassProfile) graphPass = &c;
  }
  ASSERT_NE(graphPass, nullptr);
  EXPECT_FALSE(graphPass->allowPassCulling);
  ASSERT_EQ(graphPass->textureUses.size(), 4u);  // colour, depth, normals, motion
  EXPECT_EQ(graphPass->textureUses[0].access, engine::AccessFlags::ReadWrite);
  const engine::Material& material = *ReflectionPass::ReflectionMaterial().Get();
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(material.GetTexture(Id(9 + i)), nullptr) << i;
    // Uses 1, 2 and 3 are depth, normals and motion and go to shared ids 9, 10 and 11. Use 0, the
    // colour, is not part of this mapping.
    EXPECT_EQ(material.GetTexture(Id(9 + i))->Id(), graphPass->textureUses[static_cast<std::size_t>(1 + i)].handle);
  }
  EXPECT_EQ(material.GetTexture(Id(12)), nullptr);  // no G-buffer asked for
}

}  // namespace
}  // namespace gamecore
