/*
 * Checks how the goal widget keeps the layout's goal type, variant and target in step with its
 * steppers. Opening it may replace a target that the variant doesn't offer, yet leaves the dirty
 * flag clear; a change made through a stepper stores the value and sets the flag.
 */
#include "gamecore/editor/level_goal_widget.h"

#include <gtest/gtest.h>

#include "tests/gamecore/editor/editor_widget_fixture.h"

namespace gamecore::testing {
namespace {

using LevelGoalWidgetTest = EditorWidgetTest;

TEST_F(LevelGoalWidgetTest, OpeningPullsTheTargetOntoAnOfferedValueWithoutMarkingDirty) {
  struct Case {
    std::int32_t type, variant, target;
    bool rows;
    std::int32_t after;
  };
  // A target off its variant's grid falls to the first option, not the nearest: variant 1 offers
  // 100, 200, 300 and so on, so both 150 and 5000000 become 100.
  const Case cases[] = {
      {2, 1, 12345, false, 12345},  // no target for type 2: untouched
      {7, 3, 77, false, 77},        // a type without an option: shown as 3, kept
      {1, 1, 150, true, 100},       {1, 1, 5000000, true, 100},
      {1, 0, 1, true, 2},           {1, 3, 99990, true, 99990},
      {1, 9, 5, true, 0},  // a variant without a range offers the single option 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Layout().goalType = c.type;
    Layout().goalVariant = c.variant;
    Layout().goalTarget = c.target;
    // Cleared after the layout is written and before the widget opens, so a set flag below could
    // only come from opening.
    editor->ClearDirty();
    auto* widget = Show<LevelGoalWidget>(1);
    EXPECT_EQ(widget->variantRow->ActiveSelf(), c.rows);
    EXPECT_EQ(widget->targetRow->ActiveSelf(), c.rows);
    EXPECT_EQ(Layout().goalType, c.type);
    EXPECT_EQ(Layout().goalVariant, c.variant);
    EXPECT_EQ(Layout().goalTarget, c.after);
    EXPECT_FALSE(editor->IsDirty());
  }
  EXPECT_EQ(Show<LevelGoalWidget>(1)->typeStepper->Index, 1);
}

TEST_F(LevelGoalWidgetTest, PlayersChangesStoreTheValueAndMarkDirty) {
  Layout().goalType = 1;
  Layout().goalVariant = 2;
  Layout().goalTarget = 5;
  auto* widget = Show<LevelGoalWidget>(1);
  editor->ClearDirty();
  // Target 5 fits variant 2 but lies below variant 3's first option, so the switch moves it to 11.
  widget->variantStepper->SetIndex(3);
  EXPECT_EQ(Layout().goalVariant, 3);
  EXPECT_EQ(Layout().goalTarget, 11);
  EXPECT_EQ(widget->targetStepper->Options.size(), 99990u);
  EXPECT_TRUE(widget->targetStepper->Indicators.empty());  // no dot per option
  EXPECT_TRUE(editor->IsDirty());

  editor->ClearDirty();
  widget->targetStepper->StepRight();
  EXPECT_EQ(Layout().goalTarget, 12);
  EXPECT_TRUE(editor->IsDirty());  // the target is saved, so it is a change

  editor->ClearDirty();
  // Going from type 1 to type 3 hides the variant row but keeps the stored target of 12.
  widget->typeStepper->SetIndex(3);
  EXPECT_EQ(Layout().goalType, 3);
  EXPECT_FALSE(widget->variantRow->ActiveSelf());
  EXPECT_EQ(Layout().goalTarget, 12);
  EXPECT_TRUE(editor->IsDirty());
}

TEST(LevelGoalWidgetRanges, EachVariantOffersItsGrid) {
  struct Case {
    std::int32_t variant;
    std::size_t count;
    const char* first;
    const char* last;
  };
  // The counts pin the step as well as the ends: variant 1 has (1000000 - 100) / 100 + 1 = 10000
  // options, variant 3 has 100000 - 11 + 1 = 99990.
  for (const Case c : {Case{0, 99, "2", "100"}, Case{1, 10000, "100", "1000000"}, Case{2, 10000, "1", "10000"},
                       Case{3, 99990, "11", "100000"}, Case{-1, 1, "0", "0"}}) {
    const auto options = LevelGoalWidget::TargetOptions(c.variant);
    EXPECT_EQ(options.size(), c.count);
    EXPECT_EQ(options.front(), c.first);
    EXPECT_EQ(options.back(), c.last);
  }
}

}  // namespace
}  // namespace gamecore::testing
