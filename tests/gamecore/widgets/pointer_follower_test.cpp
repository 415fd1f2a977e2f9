// Tests of pointer placement: the cursor-over test, the tooltip place beside the cursor and the
// marker below a target.
#include "gamecore/widgets/pointer_follower.h"

#include "content/input/input_ui.h"
#include "engine/input/cursor.h"
#include "gamecore/input/cursor_visibility_gate.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

// Places the software cursor with mouse moves and compares what PointerFollower works out with
// positions calculated by hand. The fixture sets the hot spot offset to zero, so the expected
// numbers follow from the mouse position alone. The gate declared here refuses the cursor, which
// lets the first test hide it while it stands over the box. The marker test needs no cursor
// movement and compares only anchored positions.
class ClosedGate : public CursorVisibilityGate {
 public:
  bool IsCursorAllowed() override { return false; }
};

class PointerFollowerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    cursor = content::BuildSoftwareCursor();
    cursor->HotSpotOffset = {0, 0, 0};
  }
  // The frame lets the cursor take up the new mouse position before a test asks about it.
  void CursorAt(float x, float y) {
    MouseMove(x, y);
    Frame();
  }
  SoftwareCursor* cursor = nullptr;
};

TEST_F(PointerFollowerTest, TheCursorIsOverOnTheEdgeAndNeverWhileHidden) {
  auto* rect = RectObject("Box", 100, 100, 200, 100)->GetComponent<engine::ui::RectTransform>();
  const struct {
    float x, y;
    // The box spans 100 to 300 across and 100 to 200 up. Both corners count as over, while half a
    // unit outside, at 99.5 or 200.5, does not.
    bool over;
  } cases[] = {{100, 100, true}, {300, 200, true}, {200, 150, true}, {99.5f, 150, false}, {200, 200.5f, false}};
  for (const auto& c : cases) {
    CursorAt(c.x, c.y);
    EXPECT_EQ(PointerFollower::IsSoftwareCursorOver(*rect), c.over) << c.x << ", " << c.y;
  }
  // Back over the middle of the box, so that a false result below can come only from the hiding.
  CursorAt(200, 150);
  ClosedGate gate;
  cursor->SetVisibilityGate(&gate);
  engine::Cursor::SetVisible(false);
  Frame();
  EXPECT_FALSE(PointerFollower::IsSoftwareCursorOver(*rect));
  // The gate is a local variable, so it is detached before it goes out of scope.
  cursor->SetVisibilityGate(nullptr);
  runtime().DestroyImmediate(&cursor->GetGameObject());
  EXPECT_FALSE(PointerFollower::IsSoftwareCursorOver(*rect));  // no cursor at all
}

TEST_F(PointerFollowerTest, TheTooltipStaysInsideTheWindowBelowOrAboveTheCursor) {
  auto* canvasComponent = canvas->GetComponent<engine::ui::Canvas>();
  auto* tip = RectObject("Tip", 0, 0, 200, 100)->GetComponent<engine::ui::RectTransform>();
  const struct {
    float x, y, px, py;
  } cases[] = {{1900, 900, 1820, 770}, {50, 100, 100, 170}, {960, 540, 960, 610}};
  for (const auto& c : cases) {
    CursorAt(c.x, c.y);
    EXPECT_EQ(PointerFollower::PositionNearCursor(*canvasComponent, *tip), (engine::Vector3{c.px, c.py, 0}))
        << c.x << ", " << c.y;
  }
  canvasComponent->SetRenderMode(engine::ui::RenderMode::WorldSpace);
  EXPECT_EQ(PointerFollower::PositionNearCursor(*canvasComponent, *tip), engine::Vector3::Zero());
}

TEST_F(PointerFollowerTest, TheMarkerGoesSoThatTheTargetSits125UnitsBelowIt) {
  engine::GameObject* view = RectObject("View", 0, 0, 1920, 1080);
  auto* follower = view->AddComponent<PointerFollower>();
  follower->Rect = RectObject("Content", 0, 600, 400, 400, view)->GetComponent<engine::ui::RectTransform>();
  auto* target = RectObject("Heading", 0, 300, 400, 50)->GetComponent<engine::ui::RectTransform>();
  PointerFollower::AlignBelowTarget(*follower, *target);
  // The content's height of 600, less the target's 300, less the gap of 125, gives 175. The
  // horizontal place stays at 0.
  EXPECT_EQ(follower->Rect->AnchoredPosition(), (engine::Vector2{0, 600 - 300 - 125}));
}

}  // namespace
}  // namespace gamecore::testing
