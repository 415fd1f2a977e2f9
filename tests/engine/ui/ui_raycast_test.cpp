// Tests of UI ray casts and the draw record.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/ui/ui_raycast.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

// Fixes the screen at 800 by 600 for each test, after the base fixture is up, and builds canvases
// and boxes whose corners can be worked out by hand, so hits can be compared as plain lists of
// names.
class UiRaycastTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::SetResolution(800, 600, false);
  }
  GameObject* NewCanvas(const std::string& name, int order) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Canvas>()->SetSortOrder(order);
    object->AddComponent<RectTransform>();
    return object;
  }
  // Both anchors and the pivot sit at (0, 0), so x and y place the box's lower-left corner
  // relative to its parent and the size delta is its whole size.
  Image* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return object->AddComponent<Image>();
  }
  std::vector<std::string> HitsAt(float x, float y) {
    std::vector<RaycastResult> results;
    UiRaycast::RaycastAll({x, y}, results);
    std::vector<std::string> names;
    // Names keep the order of the results, so comparing the lists checks the order as well as who
    // was hit.
    for (const auto& r : results) names.push_back(r.Object()->Name());
    return names;
  }
};

TEST_F(UiRaycastTest, HitsComeTopMostFirstWithBoundsIncluded) {
  GameObject* low = NewCanvas("Low", 0);
  GameObject* high = NewCanvas("High", 5);
  Image* back = Box("Back", low, 0, 0, 400, 400);
  Box("Front", low, 100, 100, 100, 100);
  Box("Child", &back->GetGameObject(), 150, 150, 10, 10);
  Box("Overlay", high, 0, 0, 200, 200);
  using V = std::vector<std::string>;
  // The point lies in all four boxes. The canvas with order 5 comes first; within the other, Front
  // is a later sibling than Back and so beats Back's child, which in turn beats its parent.
  EXPECT_EQ(HitsAt(155, 155), (V{"Overlay", "Front", "Child", "Back"}));
  EXPECT_EQ(HitsAt(400, 400), V{"Back"});  // the corner itself
  EXPECT_EQ(HitsAt(400.5f, 10), V{});
  // Not a target, disabled, or on a disabled canvas: not hit.
  back->SetRaycastTarget(false);
  // Turning Back off as a target leaves its child hittable, while disabling the canvas takes
  // Overlay away.
  high->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitsAt(155, 155), (V{"Front", "Child"}));
}

TEST_F(UiRaycastTest, TheDrawRecordListsWhatWasDrawnBottomFirst) {
  GameObject* canvas = NewCanvas("Canvas", 0);
  Image* image = Box("Icon", canvas, 10, 20, 30, 40);
  image->SetSprite(Sprite::Create("icons/star"));
  GameObject* label = GameObject::Create("Label", canvas);
  label->AddComponent<RectTransform>();
  label->AddComponent<Text>()->SetText("Hello");
  StepFrames(1);
  const auto& drawn = UiDrawRecord::LastFrame();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].objectName, "Icon");
  EXPECT_EQ(drawn[0].spriteName, "icons/star");
  // Corner 2 is the one opposite the origin: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_FLOAT_EQ(drawn[0].corners[2].x, 40.0f);
  EXPECT_FLOAT_EQ(drawn[0].corners[2].y, 60.0f);
  EXPECT_EQ(drawn[1].kind, "text");
  EXPECT_EQ(drawn[1].text, "Hello");
  // A destroyed sprite is drawn as missing; a hidden object is not drawn.
  Sprite::Destroy(image->GetSprite());
  label->SetActive(false);
  StepFrames(1);
  ASSERT_EQ(UiDrawRecord::LastFrame().size(), 1u);
  EXPECT_EQ(UiDrawRecord::LastFrame()[0].spriteName, "");
}

}  // namespace
}  // namespace engine::ui
