/*
 * Checks how the inspector's trigger section adds and removes a tile's trigger while the trigger
 * numbers stay closed from 1 upwards. Markers point at triggers by number, so a removal has to
 * drop the markers of that trigger and shift the links above it.
 */
#include "gamecore/editor/cell_inspector_section.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gamecore/editor/editor_marker_fixture.h"

namespace gamecore::testing {
namespace {

using CellInspectorSectionTest = EditorMarkerTest;

TEST_F(CellInspectorSectionTest, RemovingTriggerTwoDestroysItsMarkersAndClosesTheNumbers) {
  const engine::Ref<MarkerBase> linkedTo2 = other->GetGameObject().GetComponent<MarkerBase>();
  CellInspectorSection::RemoveTrigger(triggers[1]);
  // Destroyed at the frame's end: still listed until then.
  EXPECT_TRUE(linkedTo2->IsPendingDestroy());
  // The trigger is still in the list at this point, so a second removal must not shift the numbers
  // again.
  CellInspectorSection::RemoveTrigger(triggers[1]);  // already removed: nothing more
  Frame();
  EXPECT_EQ(linkedTo2.Get(), nullptr);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(triggers[2]->number, 2);
  // The link to 1 stays and the link to 3 becomes 2, following its trigger; slots and kinds are
  // untouched.
  EXPECT_EQ(Markers(marked), (std::vector<std::array<int, 3>>{{0, 1, 0}, {1, 2, 1}}));
  CellInspectorSection::RemoveTrigger(nullptr);
}

TEST_F(CellInspectorSectionTest, TheToggleAddsANumberedTriggerOnceAndRemovesIt) {
  CellInspectorSection* section = Inspect(marked)->triggerSection.Get();
  EXPECT_FALSE(section->toggle->IsOn());
  EXPECT_EQ(section->triggerLabel->GetText(), "");
  section->toggle->SetIsOn(true);
  ProximityEventTrigger* added = marked->GetGameObject().GetComponent<ProximityEventTrigger>();
  ASSERT_NE(added, nullptr);
  // The fixture's triggers hold 1 to 3, so the next number is 4.
  EXPECT_EQ(added->number, 4);
  EXPECT_EQ(section->triggerLabel->GetText(), CellInspectorSection::TriggerText(4));
  EXPECT_TRUE(editor->IsDirty());

  editor->ClearDirty();
  // Called directly with the toggle still on, so the handler has to notice the existing trigger.
  section->OnToggled();  // the target already has one
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(editor->IsDirty());

  section->toggle->SetIsOn(false);
  Frame();
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(section->triggerLabel->GetText(), "");
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(CellInspectorSectionTest, InspectingATileWithoutATriggerAfterOneWithRemovesNothingButIsAChange) {
  Inspect(triggers[0]->GetGameObject().GetComponent<HexTile>());
  EXPECT_TRUE(editor->cellInspector->triggerSection->toggle->IsOn());
  editor->ClearDirty();
  // The toggle goes from on to off because the target changed, which must not remove the first
  // tile's trigger.
  Inspect(marked);
  EXPECT_FALSE(editor->cellInspector->triggerSection->toggle->IsOn());
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(editor->IsDirty());
}

}  // namespace
}  // namespace gamecore::testing
