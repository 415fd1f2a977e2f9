// Tests of the list position bar's handle size and place.
#include "gamecore/widgets/scroll_indicator.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using ScrollIndicatorTest = WidgetTest;

// Sets the counts, then the index, on a track 300 high, and compares the handle's height and
// offset with a table. The counts come first because SetIndex is the call after which the handle
// is checked.
TEST_F(ScrollIndicatorTest, HandleSizeAndPlace) {
  engine::GameObject* object = RectObject("Bar", 0, 0, 20, 300);
  auto* indicator = object->AddComponent<ScrollIndicator>();
  indicator->Track = object->GetComponent<engine::ui::RectTransform>();
  indicator->Handle = RectObject("Handle", 0, 0, 20, 10, object)->GetComponent<engine::ui::RectTransform>();
  const struct {
    int items, visible, index;
    // The first two rows fit a unit of 300 / (11 - 1) = 30: five visible items make 150, and index
    // 4 lies 120 down. Index 10 would lie 300 down but stops at 150, where the handle meets the
    // track's end.
    float height, y;
  } cases[] = {
      {11, 5, 4, 150, -120}, {11, 5, 10, 150, -150}, {1, 5, 0, 300, 0}, {1, 5, 3, 300, 0}, {3, 5, 1, 300, 0},
      {0, 9, 0, 300, 0},  // an empty list
  };
  for (const auto& c : cases) {
    indicator->ItemCount = c.items;
    indicator->VisibleCount = c.visible;
    indicator->SetIndex(c.index);
    SCOPED_TRACE(::testing::Message() << c.items << " items, index " << c.index);
    EXPECT_EQ(indicator->Handle->SizeDelta(), (engine::Vector2{20, c.height}));
    EXPECT_EQ(indicator->Handle->AnchoredPosition(), (engine::Vector2{0, c.y}));
  }
}

}  // namespace
}  // namespace gamecore::testing
