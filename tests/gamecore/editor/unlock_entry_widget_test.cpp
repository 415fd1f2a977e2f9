/*
 * Checks the widgets that edit a level's unlock entries, stored as type, kind and threshold. Mode
 * 0 means no entry, and modes 1 and 2 stand for the types 0 and 1. A widget edits the first entry
 * of its kind, so removing that one brings the next into view.
 */
#include "gamecore/editor/unlock_entry_widget.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gamecore/editor/editor_widget_fixture.h"

namespace gamecore::testing {
namespace {

using UnlockEntryWidgetTest = EditorWidgetTest;
using Entries = std::vector<UnlockEntry>;

TEST_F(UnlockEntryWidgetTest, OneWidgetPerKindTheFactoryMakes) {
  editor->OpenSettingsPanel();
  auto* panel = editor->levelSettingsPanel->GetComponent<LevelSettingsPanel>();
  const auto widgets = panel->tabPages[1]->GetComponentsInChildren<UnlockEntryWidget>(true);
  ASSERT_EQ(widgets.size(), 13u);
  // Kinds count from 1 and positions from 0, which is why the tests below show position 2 to get
  // kind 3.
  for (std::size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(widgets[i]->unlockKind, static_cast<int>(i) + 1);
}

TEST_F(UnlockEntryWidgetTest, ModesAddChangeAndRemoveOnlyTheFirstEntryOfTheKind) {
  Layout().unlocks = {{1, 4, 300}, {0, 3, 100}, {1, 3, 900}};
  editor->ClearDirty();
  auto* widget = Show<UnlockEntryWidget>(1, 2);  // kind 3
  ASSERT_EQ(widget->unlockKind, 3);
  EXPECT_EQ(widget->modeStepper->Index, 1);
  EXPECT_FALSE(widget->thresholdRow->ActiveSelf());
  EXPECT_FALSE(editor->IsDirty());

  // Thresholds go in hundreds from 100, so index 4 is 500. The change is stored although the row
  // is hidden for this type.
  widget->thresholdStepper->SetIndex(4);
  EXPECT_EQ(Layout().unlocks, (Entries{{1, 4, 300}, {0, 3, 500}, {1, 3, 900}}));
  widget->modeStepper->SetIndex(0);
  EXPECT_EQ(Layout().unlocks, (Entries{{1, 4, 300}, {1, 3, 900}}));
  EXPECT_TRUE(editor->IsDirty());
  EXPECT_EQ(widget->modeStepper->Index, 2);  // the next entry of the kind shows now
  EXPECT_TRUE(widget->thresholdRow->ActiveSelf());

  auto* five = Show<UnlockEntryWidget>(1, 4);
  editor->ClearDirty();
  five->thresholdStepper->SetIndex(3);  // no entry of kind 5: nothing
  EXPECT_FALSE(editor->IsDirty());
  five->modeStepper->SetIndex(1);
  // A new entry starts with the threshold 100; the step made before the entry existed left no
  // trace.
  EXPECT_EQ(Layout().unlocks.back(), (UnlockEntry{0, 5, 100}));
}

TEST_F(UnlockEntryWidgetTest, ATypeWithoutAnOptionIsShownAndKept) {
  Layout().unlocks = {{4, 1, 700}};
  auto* widget = Show<UnlockEntryWidget>(1, 0);
  // Type 4 shows as the last mode, while the stored entry keeps its 4.
  EXPECT_EQ(widget->modeStepper->Index, 2);
  EXPECT_EQ(Layout().unlocks, (Entries{{4, 1, 700}}));
}

}  // namespace
}  // namespace gamecore::testing
