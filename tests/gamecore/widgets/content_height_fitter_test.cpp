// Tests of the content height: active items plus spacing, the layout element, no items.
#include "gamecore/widgets/content_height_fitter.h"

#include "engine/ui/layout_element.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using ContentHeightFitterTest = WidgetTest;

// Checks that a list takes the summed height of its active rows plus one spacing per row, and
// follows when rows are hidden. The list stays inactive until its rows are registered, so that
// enabling it fits the complete set. Later changes to the rows are picked up by running a frame.
TEST_F(ContentHeightFitterTest, SumsTheActiveItemsWithASpacingAfterEach) {
  engine::GameObject* list = RectObject("List", 0, 0, 300, 10);
  auto* layout = list->AddComponent<engine::ui::LayoutElement>();
  list->SetActive(false);
  auto* fitter = list->AddComponent<ContentHeightFitter>();
  fitter->Spacing = 5;
  engine::GameObject* rows[3];
  for (int i = 0; i < 3; ++i) {
    // Heights 40, 50 and 60 with spacing 5 give 45 + 55 + 65 = 165; with the middle row hidden, 45
    // + 65 = 110 remain.
    rows[i] = RectObject("Row" + std::to_string(i), 0, 0, 300, 40.0f + 10.0f * i, list);
    fitter->Items.emplace_back(rows[i]->GetComponent<engine::ui::RectTransform>());
  }
  list->SetActive(true);  // enabling fits at once
  EXPECT_TRUE(fitter->Valid);
  auto* own = list->GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(own->SizeDelta(), (engine::Vector2{300, 45 + 55 + 65}));
  EXPECT_EQ(layout->PreferredHeight(), 165.0f);
  EXPECT_EQ(layout->MinHeight(), -1.0f);
  rows[1]->SetActive(false);
  Frame();
  EXPECT_EQ(own->SizeDelta().y, 110.0f);
  for (auto* row : rows) row->SetActive(false);
  Frame();
  EXPECT_EQ(own->SizeDelta().y, 0.0f);
}

// A plain object is created without a RectTransform, so there is nothing to size.
TEST_F(ContentHeightFitterTest, WithoutARectangleItIsNotValid) {
  auto* fitter = engine::GameObject::Create("Plain")->AddComponent<ContentHeightFitter>();
  Frame();
  EXPECT_FALSE(fitter->Valid);
}

}  // namespace
}  // namespace gamecore::testing
