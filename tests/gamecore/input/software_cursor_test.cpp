// Tests of the software cursor: placement, scale, position answer and visibility.
#include <gtest/gtest.h>

#include "engine/input/legacy_input.h"
#include "engine/ui/ui_draw_record.h"
#include "gamecore/input/cursor_visibility_gate.h"
#include "tests/gamecore/input/ui_test_support.h"

namespace gamecore::testing {
namespace {

// A gate whose answer the test sets directly. It refuses until allowed is set to true.
class FixedGate : public CursorVisibilityGate {
 public:
  bool allowed = false;
  bool IsCursorAllowed() override { return allowed; }
};

// Builds the cursor on top of the 1920 by 1080 UI fixture, so mouse positions are window pixels
// and the graphic has a canvas setup to be drawn with.
class SoftwareCursorTest : public UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    cursor = content::BuildSoftwareCursor();
  }
  // Tells only whether the drawn graphic is active. IsPointerVisible is wider: it is also true
  // while the system cursor is shown in place of the graphic.
  bool GraphicShown() const { return cursor->CursorObject->ActiveInHierarchy(); }
  SoftwareCursor* cursor = nullptr;
};

TEST_F(SoftwareCursorTest, OnA1080LineWindowTheGraphicIsHalvedAndThePositionUnshifted) {
  cursor->HotSpotOffset = {20.0f, -30.0f, 4.0f};
  MouseMove(100.0f, 200.0f);
  Frame();
  const engine::Vector2 anchored = cursor->CursorTransform->AnchoredPosition();
  // The hot spot offset is scaled by 0.5 before it is added: 100 + 20 * 0.5 = 110 and 200 - 30 *
  // 0.5 = 185.
  EXPECT_FLOAT_EQ(anchored.x, 110.0f);
  EXPECT_FLOAT_EQ(anchored.y, 185.0f);
  EXPECT_FLOAT_EQ(cursor->CursorTransform->LocalScale().x, 0.5f);
  // GetPosition takes the scaled offset off again, so x and y are the mouse's own: 110 - 10 = 100
  // and 185 + 15 = 200. For z that leaves 0 - 4 * 0.5 = -2.
  const engine::Vector3 position = cursor->GetPosition();
  EXPECT_FLOAT_EQ(position.x, 100.0f);
  EXPECT_FLOAT_EQ(position.y, 200.0f);
  EXPECT_FLOAT_EQ(position.z, -2.0f);
  // Drawn with its hot spot (upper left) at the anchored position, 64 units at half scale.
  const auto& drawn = engine::ui::UiDrawRecord::LastFrame();
  auto it = std::find_if(drawn.begin(), drawn.end(), [](const auto& e) { return e.objectName == "Cursor graphic"; });
  ASSERT_NE(it, drawn.end());
  EXPECT_EQ(it->spriteName, "cursor/arrow");
  // Corner 1 is the upper left, corner 0 the lower left and corner 2 the upper right. 64 units at
  // half scale make the 32 used below.
  EXPECT_FLOAT_EQ(it->corners[1].x, 110.0f);
  EXPECT_FLOAT_EQ(it->corners[1].y, 185.0f);
  EXPECT_FLOAT_EQ(it->corners[0].y, 185.0f - 32.0f);
  EXPECT_FLOAT_EQ(it->corners[2].x, 110.0f + 32.0f);
}

TEST_F(SoftwareCursorTest, GamepadModeHidesBothCursorsAndStopsFollowing) {
  MouseMove(10.0f, 10.0f);
  Frame();
  EXPECT_TRUE(GraphicShown());
  InputMode::SetMode(true);
  MouseMove(500.0f, 500.0f);
  Frame();
  EXPECT_FALSE(GraphicShown());
  EXPECT_FALSE(engine::Cursor::Visible());
  EXPECT_FALSE(cursor->IsPointerVisible());
  // The mouse moved to 500 after the mode change, so the old 10 shows that following has stopped.
  EXPECT_FLOAT_EQ(cursor->GetPosition().x, 10.0f);
}

TEST_F(SoftwareCursorTest, AGateThatSaysNoHidesBothInEitherMode) {
  FixedGate gate;
  cursor->SetVisibilityGate(&gate);
  // The four combinations cover the drawn graphic and the system cursor in both modes; the gate
  // has to win in each.
  for (bool gamepad : {false, true}) {
    for (bool system : {false, true}) {
      InputMode::SetMode(gamepad);
      cursor->SetUseSystemCursor(system);
      Frame();
      EXPECT_FALSE(cursor->IsPointerVisible()) << gamepad << system;
    }
  }
  // The loop leaves gamepad mode and the system cursor option on. Only the mode is set back, so
  // what becomes visible here is the system cursor.
  gate.allowed = true;
  InputMode::SetMode(false);
  Frame();
  EXPECT_TRUE(cursor->IsPointerVisible());
}

TEST_F(SoftwareCursorTest, TheSystemCursorOptionShowsItAndTheGraphicStillFollows) {
  cursor->SetUseSystemCursor(true);
  MouseMove(300.0f, 400.0f);
  Frame();
  EXPECT_FALSE(GraphicShown());
  EXPECT_TRUE(engine::Cursor::Visible());
  EXPECT_TRUE(cursor->IsPointerVisible());
  EXPECT_FLOAT_EQ(cursor->GetPosition().x, 300.0f);
  // Read back before another frame runs, since the cursor follows the mouse, which is still at
  // 300, 400.
  cursor->SetPosition({5.0f, 6.0f, 9.0f});
  EXPECT_FLOAT_EQ(cursor->GetPosition().x, 5.0f);
  EXPECT_FLOAT_EQ(cursor->GetPosition().y, 6.0f);
}

}  // namespace
}  // namespace gamecore::testing
