/*
 * Checks that the selector keeps its dependent object active in mode 0 and inactive in mode 1,
 * both on a change and when it is shown. Showing alone must not alter the layout or mark it dirty.
 */
#include "gamecore/editor/play_mode_selector.h"

#include <gtest/gtest.h>

#include "tests/gamecore/editor/editor_widget_fixture.h"

namespace gamecore::testing {
namespace {

using PlayModeSelectorTest = EditorWidgetTest;

TEST_F(PlayModeSelectorTest, TheDependentObjectFollowsTheModeAlsoWhenTheSelectorComesUp) {
  Layout().playMode = 1;
  auto* selector = Show<PlayModeSelector>(1);
  engine::GameObject& dependent = selector->dependent->GetGameObject();
  EXPECT_FALSE(dependent.ActiveSelf());
  EXPECT_FALSE(editor->IsDirty());
  selector->modeStepper->SetIndex(0);
  EXPECT_EQ(Layout().playMode, 0);
  EXPECT_TRUE(dependent.ActiveSelf());
  EXPECT_TRUE(editor->IsDirty());

  // Turns the object off through display alone, since the previous step left it active.
  Layout().playMode = 4;  // no option: shown as 1, kept
  editor->ClearDirty();
  selector = Show<PlayModeSelector>(1);
  EXPECT_EQ(selector->modeStepper->Index, 1);
  EXPECT_EQ(Layout().playMode, 4);
  EXPECT_FALSE(dependent.ActiveSelf());
  EXPECT_FALSE(editor->IsDirty());
}

}  // namespace
}  // namespace gamecore::testing
