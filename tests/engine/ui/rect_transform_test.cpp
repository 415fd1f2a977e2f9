// Tests of UI rectangle layout.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

// Sets up rectangles under a canvas in a 1920 by 1080 window and checks their world corners
// against values worked out by hand. Corners run from the lower left clockwise, so index 0 and
// index 2 are opposite and enough to fix an upright rectangle. Anchors pick a part of the parent,
// the size delta is added to it, and scale acts about the pivot and carries down to children.
class RectTransformTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::SetResolution(1920, 1080, false);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  GameObject* canvas = nullptr;
};

// Leaves z unchecked, since these layouts are flat.
void ExpectCorner(const Vector3& corner, float x, float y) {
  EXPECT_FLOAT_EQ(corner.x, x);
  EXPECT_FLOAT_EQ(corner.y, y);
}

TEST_F(RectTransformTest, ACanvasCoversTheWindowAndDefaultsCentreOnTheParent) {
  const auto window = canvas->GetComponent<RectTransform>()->GetWorldCorners();
  ExpectCorner(window[0], 0, 0);
  ExpectCorner(window[2], 1920, 1080);
  auto* child = GameObject::Create("Child", canvas)->AddComponent<RectTransform>();
  const auto c = child->GetWorldCorners();
  // The window's centre is 960, 540, and the default size of 100 by 100 reaches 50 to each side.
  ExpectCorner(c[0], 910, 490);   // lower left
  ExpectCorner(c[1], 910, 590);   // upper left
  ExpectCorner(c[2], 1010, 590);  // upper right
  ExpectCorner(c[3], 1010, 490);  // lower right
}

TEST_F(RectTransformTest, StretchedAnchorsPivotAndScaleApplyDownTheTree) {
  auto* panel = GameObject::Create("Panel", canvas)->AddComponent<RectTransform>();
  panel->SetAnchorMin({0.0f, 0.0f});
  panel->SetAnchorMax({0.5f, 1.0f});  // left half, full height
  panel->SetSizeDelta({-40.0f, -40.0f});
  panel->SetPivot({0.0f, 0.0f});
  panel->SetAnchoredPosition({20.0f, 20.0f});
  auto p = panel->GetWorldCorners();
  ExpectCorner(p[0], 20, 20);
  // The anchors span 960 by 1080. The delta of -40 leaves 920 by 1040, which starts at 20, 20 and
  // so ends at 940, 1060.
  ExpectCorner(p[2], 940, 1060);
  panel->SetLocalScale({0.5f, 0.5f, 1.0f});
  p = panel->GetWorldCorners();
  ExpectCorner(p[2], 20 + 460, 20 + 520);  // scaled about the pivot
  auto* button = GameObject::Create("Button", &panel->GetGameObject())->AddComponent<RectTransform>();
  button->SetAnchorMin({1.0f, 1.0f});
  button->SetAnchorMax({1.0f, 1.0f});
  button->SetPivot({1.0f, 1.0f});
  button->SetSizeDelta({100.0f, 50.0f});
  const auto b = button->GetWorldCorners();
  ExpectCorner(b[2], 480, 540);  // at the panel's upper right
  // The panel's scale of 0.5 shrinks the button's 100 by 50 to 50 by 25, measured back from its
  // upper right pivot.
  ExpectCorner(b[0], 480 - 50, 540 - 25);
}

}  // namespace
}  // namespace engine::ui
