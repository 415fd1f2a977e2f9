// ObjectiveHudEntry: the highlight when the row starts, the row following its text's height,
// and the exit: the effect at the left screen edge at the row's height, half size, and the row
// gone after 1.5 s.
#include "gamecore/hud/objective_hud_entry.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_element.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

// Adds one objective to the HUD and steps its row through start, resize and removal in ticks of
// 1/64 s. That tick is exact in binary, so 96 of them add up to precisely 1.5 s and the tests can
// name the very tick on which the row goes. The registry creates and removes the row; the tests
// read its state through the objective's entry. A camera rig with a fixed pose gives the removal
// effect a place in the world.
constexpr double kTick = 1.0 / 64.0;

class RowObjective : public ObjectiveBase {
 public:
  std::string GetTitle() override { return "row"; }
  std::string GetText() override { return "row text"; }
  int GetHelpPage() override { return 1; }

 protected:
  const char* KeyName() const override { return "row_test"; }
};

class ObjectiveHudEntryTest : public LevelHudTest {
 protected:
  void SetUp() override {
    LevelHudTest::SetUp();
    engine::Screen::SetResolution(1920, 1080, false);
    auto* rigObject = engine::GameObject::Create("Rig");
    // Kept inactive until the pivot and camera are assigned, so the rig never wakes with empty
    // fields.
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraRig>();
    rig->Rig = engine::GameObject::Create("Rig pivot");
    // Away from the origin, so an effect placed without regard to the camera would miss the
    // expected point.
    rig->Rig->GetTransform().SetPosition({3.0f, 20.0f, -5.0f});
    rig->Camera = rig->Rig->AddComponent<engine::Camera>();
    rigObject->SetActive(true);
    rig->SetEnabled(false);
    objective = std::make_shared<RowObjective>();
    ObjectiveRegistry::Add(objective);
    // Read straight after the add, which works because the base SetUp has already built the HUD
    // that supplies the row.
    row = objective->Entry.Get();
  }
  static float Height(const engine::ui::RectTransform& rect) { return rect.LocalRect().height; }

  CameraRig* rig = nullptr;
  std::shared_ptr<RowObjective> objective;
  ObjectiveHudEntry* row = nullptr;
};

TEST_F(ObjectiveHudEntryTest, TheRowTakesItsTextsHeightOnTheNextTick) {
  ASSERT_NE(row, nullptr);
  StepFrames(1, kTick);
  auto* text = row->DescriptionText->GetGameObject().GetComponent<engine::ui::RectTransform>();
  auto* rect = row->GetGameObject().GetComponent<engine::ui::RectTransform>();
  ASSERT_TRUE(row->LayoutReady);
  EXPECT_FLOAT_EQ(Height(*rect), 20.0f);
  text->SetSizeDelta({470.0f, 40.0f});
  // The new text height has no effect within the same tick; the row picks it up on the next one.
  EXPECT_FLOAT_EQ(Height(*rect), 20.0f);
  StepFrames(1, kTick);
  EXPECT_FLOAT_EQ(Height(*rect), 40.0f);
  EXPECT_FLOAT_EQ(row->GetGameObject().GetComponent<engine::ui::LayoutElement>()->PreferredHeight(), 40.0f);
  // A difference of 0.0005 counts as no change, so the row stays at 40 rather than being laid out
  // again.
  text->SetSizeDelta({470.0f, 40.0005f});  // below the tolerance
  StepFrames(1, kTick);
  EXPECT_FLOAT_EQ(Height(*rect), 40.0f);
}

TEST_F(ObjectiveHudEntryTest, TheHighlightFadesFromTheStartAndKeepsFalling) {
  StepFrames(1, kTick);
  EXPECT_TRUE(row->Highlighting);
  // The alpha falls linearly over 1.5 s, so one tick leaves about 0.9896.
  EXPECT_FLOAT_EQ(row->HighlightOverlay->GetColor().a, 1.0f - (1.0f / 64.0f) / 1.5f);
  StepFrames(127, kTick);  // 2 s in all
  EXPECT_TRUE(row->Highlighting);
  // After 128 ticks the value is 1 - 2 / 1.5, about -0.33: the fade is neither clamped at zero nor
  // ended there.
  EXPECT_LT(row->HighlightOverlay->GetColor().a, 0.0f);
}

TEST_F(ObjectiveHudEntryTest, RemovalPlacesTheEffectAtTheLeftEdgeAndTheRowGoesAfter96Ticks) {
  StepFrames(1, kTick);
  const engine::Ref<ObjectiveHudEntry> ref(row);
  // Taken before the removal, since the effect is placed from the row's height at that moment.
  const float rowY = row->GetGameObject().GetComponent<engine::ui::RectTransform>()->ComputeFrame().origin.y;
  ObjectiveRegistry::Remove(*objective);
  ASSERT_TRUE(row->Removing);
  engine::GameObject* effect = row->RemovalEffect.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Parent(), rig->Rig.Get());
  // Screen x 0 is the left edge, and 40 is the distance ahead of the camera.
  const engine::Vector3 expected = rig->Camera->ScreenToWorldPoint({0.0f, rowY, 40.0f});
  EXPECT_LT((effect->GetTransform().Position() - expected).Magnitude(), 1e-3f);
  EXPECT_EQ(effect->GetTransform().LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  // Removal sets the highlight back to full strength, whatever the starting fade had left.
  EXPECT_EQ(row->HighlightOverlay->GetColor().a, 1.0f);
  StepFrames(48, kTick);
  // 48 ticks are 0.75 s, half of the exit, so the text is half faded.
  EXPECT_FLOAT_EQ(row->DescriptionText->GetColor().a, 0.5f);
  StepFrames(47, kTick);
  // 95 ticks, about 1.484 s, are still short of the end; the single tick below completes the 1.5
  // s.
  ASSERT_TRUE(ref.IsAlive());
  const engine::Ref<engine::GameObject> effectRef(effect);
  StepFrames(1, kTick);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(effectRef.IsAlive());
}

TEST_F(ObjectiveHudEntryTest, WithoutACameraRigTheRowStillFadesAndGoes) {
  StepFrames(1, kTick);
  runtime().DestroyImmediate(&rig->GetGameObject());
  const engine::Ref<ObjectiveHudEntry> ref(row);
  // Announced before the removal, because the error is logged while the exit looks for the rig;
  // the fade must go on without the effect.
  ExpectLog(engine::LogType::Error, "no camera rig");
  ObjectiveRegistry::Remove(*objective);
  StepFrames(96, kTick);
  EXPECT_FALSE(ref.IsAlive());
}

}  // namespace
}  // namespace gamecore::testing
