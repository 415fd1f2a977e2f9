/*
 * Drives the marker sections of the cell inspector as a player would and compares the markers
 * stored on the cell with what the sections show. Inspect fills the sections from the cell;
 * stepper and toggle changes then write back to the markers and mark the editor dirty. Markers are
 * compared as triples of slot, linked trigger and kind. Opening must leave both the data and the
 * dirty flag alone, even when a stored link cannot be shown.
 */
#include "gamecore/editor/marker_link_section.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/gamecore/editor/editor_marker_fixture.h"

namespace gamecore::testing {
namespace {

using MarkerLinkSectionTest = EditorMarkerTest;
using Marks = std::vector<std::array<int, 3>>;

TEST_F(MarkerLinkSectionTest, OpeningShowsEachSlotsLinkAndKindAndOneEmptySectionMoreWithoutChangingAnything) {
  Inspect(marked);
  // Two markers fill two sections, and the third is the empty one for adding another; the
  // remaining three stay hidden.
  EXPECT_EQ(ShownSections(), (std::vector<bool>{true, true, true, false, false, false}));
  struct Row {
    std::size_t section;
    bool on;
    std::string trigger;
    int kind;
  };
  // The -1 is a filler: the kind is not compared for a section that is off.
  for (const Row& row : {Row{0, true, "1", 0}, Row{1, true, "3", 1}, Row{2, false, "", -1}}) {
    SCOPED_TRACE(row.section);
    MarkerLinkSection* section = Section(row.section);
    EXPECT_EQ(section->presenceToggle->IsOn(), row.on);
    EXPECT_EQ(section->triggerRow->ActiveSelf(), row.on);
    EXPECT_EQ(section->kindRow->ActiveSelf(), row.on);
    EXPECT_EQ(section->triggerStepper->Options, (std::vector<std::string>{"1", "2", "3"}));
    if (row.on) {
      EXPECT_EQ(section->triggerStepper->LabelText(), row.trigger);
      EXPECT_EQ(section->kindStepper->Index, row.kind);
    }
  }
  EXPECT_EQ(Markers(marked), (Marks{{0, 1, 0}, {1, 3, 1}}));
  EXPECT_FALSE(editor->IsDirty());
}

TEST_F(MarkerLinkSectionTest, PlayersChangesRelinkSwitchKindsAddAndRemoveKeepingSlotsContiguous) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and get the fixture as an argument.
    void (*act)(MarkerLinkSectionTest&);
    Marks after;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"relink slot 0 to trigger 2", [](MarkerLinkSectionTest& t) { t.Section(0)->triggerStepper->SetIndex(1); },
       {{0, 2, 0}, {1, 3, 1}}, {true, true, true, false, false, false}},
      {"kind of slot 1 to 2 keeps slot and shown trigger",
       [](MarkerLinkSectionTest& t) { t.Section(1)->kindStepper->SetIndex(2); },
       {{0, 1, 0}, {1, 3, 2}}, {true, true, true, false, false, false}},
      {"slot 0 removed: slot 1 becomes 0, last section hidden",
       [](MarkerLinkSectionTest& t) { t.Section(0)->presenceToggle->SetIsOn(false); },
       {{0, 3, 1}}, {true, true, false, false, false, false}},
      {"slot 2 added: linked to the last trigger",
       [](MarkerLinkSectionTest& t) { t.Section(2)->presenceToggle->SetIsOn(true); },
       {{0, 1, 0}, {1, 3, 1}, {2, 3, 0}}, {true, true, true, true, false, false}},
  };
  // Stepper indices count from 0 while the triggers here are 1 to 3, so index 1 links to trigger
  // 2. Removing slot 0 turns {1, 3, 1} into {0, 3, 1}: the slot moves down, link and kind stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a fresh pair of markers.
    for (MarkerBase* m : marked->GetGameObject().GetComponents<MarkerBase>()) engine::Runtime::Current().DestroyImmediate(m);
    AddMarker(marked, 0, 1, 0);
    AddMarker(marked, 1, 3, 1);
    Inspect(marked);
    // Cleared after the setup, so that the dirty flag checked below can come from the case's own
    // action.
    editor->ClearDirty();
    c.act(*this);
    EXPECT_EQ(Markers(marked), c.after);
    EXPECT_EQ(ShownSections(), c.shown);
    EXPECT_TRUE(editor->IsDirty());
  }
}

TEST_F(MarkerLinkSectionTest, AnAddedMarkerShowsItsTriggerAndASecondOpeningShowsTheSame) {
  Inspect(marked);
  MarkerLinkSection* section = Section(2);
  section->presenceToggle->SetIsOn(true);
  EXPECT_EQ(section->triggerStepper->LabelText(), "3");
  EXPECT_EQ(section->kindStepper->Index, 0);
  EXPECT_TRUE(section->triggerRow->ActiveSelf());
  // Opening again reads the stored marker back, which shows that the first display was not just
  // widget state.
  Inspect(marked);
  EXPECT_EQ(Section(2)->triggerStepper->LabelText(), "3");
  EXPECT_EQ(Markers(marked).back(), (std::array<int, 3>{2, 3, 0}));
}

TEST_F(MarkerLinkSectionTest, ALinkWithoutAnOptionShowsTheNearestAndIsKept) {
  // Link 5 has no option among 1 to 3, so the last one is shown while the marker keeps 5.
  MarkerBase* dangling = AddMarker(other, 1, 5, 1);
  Inspect(other);
  EXPECT_EQ(Section(1)->triggerStepper->LabelText(), "3");
  EXPECT_EQ(dangling->LinkId, 5);
  EXPECT_FALSE(editor->IsDirty());
  Section(1)->triggerStepper->StepLeft();  // the player's step relinks
  // The step starts from the shown option, not the stored link: from 3 it goes to 2, not from 5 to
  // 4.
  EXPECT_EQ(dangling->LinkId, 2);
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(MarkerLinkSectionTest, WithNoTriggerTheStepperKeepsItsOptions) {
  Inspect(marked);
  for (auto* trigger : triggers) engine::Runtime::Current().DestroyImmediate(trigger);
  // Makes sure the rebuild below really meets an empty trigger list; otherwise equal options would
  // prove nothing.
  ASSERT_TRUE(ProximityEventTrigger::AllTriggers().empty());
  Section(0)->RebuildOptions();
  EXPECT_EQ(Section(0)->triggerStepper->Options, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(MarkerLinkSectionTest, TheRowToggleDestroysAndRemakesAttachmentB) {
  // The prefab has to be registered before Find can hand it to the hub, and the hub needs it
  // before the attachment is shown.
  engine::PrefabRegistry::Register("Test/AttachmentB", [] { return engine::GameObject::Create("Attachment B"); });
  AssetReferenceHub::Instance()->attachmentPrefabB = engine::PrefabRegistry::Find("Test/AttachmentB");
  marked->attachmentB = true;
  marked->ShowAttachmentB();
  // Holds a Ref rather than a raw pointer: it reads as null once the object is destroyed, which is
  // checked after the frame below.
  const engine::Ref<engine::GameObject> first = marked->attachmentBInstance;
  Inspect(marked);
  EditorListRow* row = editor->cellInspector->attachmentRow.Get();
  EXPECT_TRUE(row->toggle->IsOn());
  row->toggle->SetIsOn(false);
  Frame();
  EXPECT_FALSE(marked->attachmentB);
  EXPECT_EQ(first.Get(), nullptr);
  row->toggle->SetIsOn(true);
  // No frame is stepped here, so the new instance must be made within the toggle call itself.
  EXPECT_NE(marked->attachmentBInstance.Get(), nullptr);
  EXPECT_TRUE(editor->IsDirty());
}

}  // namespace
}  // namespace gamecore::testing
