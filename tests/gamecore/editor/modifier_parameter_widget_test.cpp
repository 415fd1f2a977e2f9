/*
 * Checks the steppers that edit a level's parameters, stored as pairs of kind and value. Option 0
 * stands for no entry and option n for the value n - 1, so one stepper can append, change or
 * remove. A widget works on the first entry of its kind and leaves later duplicates alone, and
 * showing it writes nothing.
 */
#include "gamecore/editor/modifier_parameter_widget.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gamecore/editor/editor_widget_fixture.h"

namespace gamecore::testing {
namespace {

using ModifierParameterWidgetTest = EditorWidgetTest;
using Parameters = std::vector<LayoutParameter>;

TEST_F(ModifierParameterWidgetTest, NinePerKindWidgetsAppendChangeAndRemoveTheFirstEntry) {
  editor->OpenSettingsPanel();
  auto* panel = editor->levelSettingsPanel->GetComponent<LevelSettingsPanel>();
  ASSERT_EQ(panel->tabPages[2]->GetComponentsInChildren<ModifierParameterWidget>(true).size(), 9u);

  Layout().parameters = {{3, 7}, {2, 1}, {3, 8}};
  auto* two = Show<ModifierParameterWidget>(2, 2);
  // One option for no entry plus the values 0 to 99.
  EXPECT_EQ(two->valueStepper->Options.size(), 101u);
  EXPECT_EQ(two->valueStepper->LabelText(), "1");
  auto* three = Show<ModifierParameterWidget>(2, 3);
  EXPECT_EQ(three->valueStepper->LabelText(), "7");
  EXPECT_FALSE(editor->IsDirty());
  // Removes {3, 7}, the first entry of kind 3; the duplicate {3, 8} stays.
  three->valueStepper->SetIndex(0);
  EXPECT_EQ(Layout().parameters, (Parameters{{2, 1}, {3, 8}}));

  auto* five = Show<ModifierParameterWidget>(2, 5);
  EXPECT_EQ(five->valueStepper->Index, 0);
  five->valueStepper->SetIndex(6);
  // Index 6 is the value 5, and the missing entry is appended at the end.
  EXPECT_EQ(Layout().parameters.back(), (LayoutParameter{5, 5}));
  editor->ClearDirty();
  five->OnIndexChanged();  // the shown option again is still a change
  EXPECT_TRUE(editor->IsDirty());
  EXPECT_EQ(ModifierParameterWidget::NameOf(9), "");
}

TEST_F(ModifierParameterWidgetTest, StoredValuesWithoutAnOptionShowTheNearestAndStay) {
  Layout().parameters = {{0, 150}, {1, -4}};
  auto* zero = Show<ModifierParameterWidget>(2, 0);
  EXPECT_EQ(zero->valueStepper->LabelText(), "99");
  auto* one = Show<ModifierParameterWidget>(2, 1);
  // A negative value shows as the value 0, not as the option for no entry.
  EXPECT_EQ(one->valueStepper->LabelText(), "0");
  EXPECT_EQ(Layout().parameters, (Parameters{{0, 150}, {1, -4}}));
  EXPECT_FALSE(editor->IsDirty());
}

}  // namespace
}  // namespace gamecore::testing
