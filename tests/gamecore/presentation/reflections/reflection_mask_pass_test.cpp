// The mask pass's commands on both recording paths, read off the render log.
#include "gamecore/presentation/reflections/reflection_mask_pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render_log.h"
#include "tests/gamecore/presentation/reflections/reflection_test_scene.h"

namespace gamecore {
namespace {

using engine::RenderCommandKind;
using engine::RenderResourceEventKind;

// Renders the scene with the mask switched on and checks what the mask pass records and what
// becomes of its temporary target. Kinds gives the order of the commands, First fetches single
// ones for their details, and the resource log tells who ended the temporary. The main test runs
// the same checks on both recording paths, which differ in their first and last commands. The last
// test uses a pass on its own, without a pipeline.
class ReflectionMaskPassTest : public testing::ReflectionSceneTest {};

// The mask pass's commands (it runs first) and the camera cleanup's.
std::vector<RenderCommandKind> Kinds(const engine::CameraRenderRecord& record) {
  std::vector<RenderCommandKind> kinds;
  for (const auto& c : record.commands) {
    // Index 0 is the first pass of the camera; -1 marks commands recorded outside a pass, such as
    // the release at cleanup.
    if (c.pass == 0 || c.pass == -1) kinds.push_back(c.kind);
  }
  return kinds;
}

const engine::RenderCommand* First(const engine::CameraRenderRecord& record, RenderCommandKind kind) {
  // Searches the whole record with no pass filter. It finds the mask pass's command because that
  // pass runs first; a pass put before it would change the answer.
  for (const auto& c : record.commands) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

TEST_F(ReflectionMaskPassTest, DrawsTheTaggedOpaqueRenderersNearestFirstIntoAOneSampleTarget) {
  PlaceRenderers();
  for (bool renderGraph : {false, true}) {
    SCOPED_TRACE(renderGraph ? "render graph" : "older path");
    // The resource counts at the end of the loop expect one temporary, so the events of the
    // previous round have to go first.
    engine::RenderLog::Reset();
    Install(renderGraph)->UseMask = true;
    StepFrames(1);
    const engine::CameraRenderRecord& record = LastRender();
    const int mask = ReflectionMaskPass::MaskTextureId();

    if (renderGraph) {
      // The graph entry comes first and no release follows, since on this path the temporary is
      // not released by a command.
      EXPECT_EQ(Kinds(record), (std::vector<RenderCommandKind>{RenderCommandKind::GraphPass, RenderCommandKind::GetTemporary,
                                                               RenderCommandKind::SetGlobalTexture, RenderCommandKind::SetRenderTarget,
                                                               RenderCommandKind::Clear, RenderCommandKind::Draw}));
      // The pass declares one renderer list to the graph, matching the single draw at the end of
      // the sequence.
      EXPECT_EQ(record.commands[0].rendererLists, 1);
    } else {
      // The cleanup's release comes after the main pass.
      EXPECT_EQ(Kinds(record), (std::vector<RenderCommandKind>{RenderCommandKind::GetTemporary, RenderCommandKind::SetGlobalTexture,
                                                               RenderCommandKind::SetRenderTarget, RenderCommandKind::Clear,
                                                               RenderCommandKind::Draw, RenderCommandKind::ReleaseTemporary}));
      // The release is the last command of the whole camera, so the mask stays bound while the
      // main pass runs.
      EXPECT_EQ(record.commands.back().propertyId, mask);
    }
    const engine::RenderCommand* temporary = First(record, RenderCommandKind::GetTemporary);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->propertyId, mask);
    EXPECT_EQ(temporary->descriptor.width, 1280);
    EXPECT_EQ(temporary->descriptor.height, 720);
    EXPECT_EQ(temporary->descriptor.colorFormat, engine::RenderTextureFormat::RGHalf);
    EXPECT_EQ(temporary->descriptor.DepthBufferBits(), 24);
    EXPECT_EQ(temporary->descriptor.DepthStencilFormatValue(), engine::DepthStencilFormat::D24S8);
    EXPECT_EQ(temporary->descriptor.msaaSamples, 1);  // the camera has 4
    EXPECT_EQ(temporary->filterMode, static_cast<int>(engine::FilterMode::Point));
    EXPECT_EQ(First(record, RenderCommandKind::SetGlobalTexture)->propertyId, mask);
    EXPECT_EQ(First(record, RenderCommandKind::SetRenderTarget)->target, engine::RenderTargetIdentifier::Property(mask));
    const engine::RenderCommand* clear = First(record, RenderCommandKind::Clear);
    EXPECT_EQ(clear->clearFlags, engine::ClearFlag::All);
    EXPECT_EQ(clear->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(clear->depth, 1.0f);
    EXPECT_EQ(clear->stencil, 0);
    const engine::RenderCommand* draw = First(record, RenderCommandKind::Draw);
    // Exact list in draw order: B comes before A, and a renderer without the mask tag would show
    // up here as an extra id.
    EXPECT_EQ(draw->drawn, (std::vector<engine::ObjectId>{b->Id(), a->Id()}));
    EXPECT_EQ(draw->sortingCriteria, engine::SortingCriteria::CommonOpaque);
    EXPECT_EQ(draw->filtering.renderQueueRange, engine::RenderQueueRange::Opaque());
    // No override: the renderers draw with their own materials, unlike in the backface depth pass.
    EXPECT_TRUE(draw->overrideMaterial.IsNone());

    // The temporary ends with its camera: released by the cleanup or freed by the pipeline.
    int made = 0, released = 0, freed = 0;
    for (const auto& event : engine::RenderLog::Resources()) {
      if (event.propertyId != mask) continue;
      // Each comparison adds 1 or 0, so the three counters sort the events of the mask's id by
      // kind.
      made += event.kind == RenderResourceEventKind::TemporaryMade;
      released += event.kind == RenderResourceEventKind::TemporaryReleased;
      freed += event.kind == RenderResourceEventKind::TemporaryFreedAtCameraEnd;
    }
    EXPECT_EQ(made, 1);
    // One of the two ends must happen and not both: a release at cleanup on the older path (1 and
    // 0), or the pipeline's freeing on the graph path (0 and 1).
    EXPECT_EQ(released, renderGraph ? 0 : 1);
    EXPECT_EQ(freed, renderGraph ? 1 : 0);
    EXPECT_EQ(engine::RenderTemporaries::Get(mask), nullptr);
  }
}

TEST_F(ReflectionMaskPassTest, WithoutTaggedRenderersTheTargetIsOnlyCleared) {
  // Its shader lacks the tag the pass draws, so the renderer is in the scene but not in the list.
  At("D", {0, 0, 8}, testing::kPlainShader);
  Install(true)->UseMask = true;
  StepFrames(1);
  const engine::RenderCommand* draw = First(LastRender(), RenderCommandKind::Draw);
  ASSERT_NE(draw, nullptr);
  // The draw command is still recorded, with nothing in it; the clear is what gives readers of the
  // mask a defined content.
  EXPECT_TRUE(draw->drawn.empty());
  EXPECT_NE(First(LastRender(), RenderCommandKind::Clear), nullptr);
}

TEST_F(ReflectionMaskPassTest, CleanupWithoutACommandBufferDoesNothingAndDisposeReleasesTheTarget) {
  ReflectionMaskPass pass;
  EXPECT_EQ(pass.MaskShaderTags.size(), 1u);
  pass.OnCameraCleanup(nullptr);
  // The target handle exists right after construction, before a Setup or a frame, and the cleanup
  // call above leaves it alone.
  ASSERT_TRUE(pass.MaskTarget);
  EXPECT_EQ(pass.MaskTarget->NameId(), engine::RenderTargetIdentifier::Property(ReflectionMaskPass::MaskTextureId()));
  pass.Dispose();
  EXPECT_FALSE(pass.MaskTarget);
}

}  // namespace
}  // namespace gamecore
