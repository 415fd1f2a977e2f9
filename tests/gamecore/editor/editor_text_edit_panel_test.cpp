/*
 * Tests the panel that edits a board object's info text and its group's name. The text lives in a
 * BoardObjectMessage component that exists only while there is text, and the name lives in the
 * group shared by its members.
 */
#include "gamecore/editor/editor_text_edit_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamecore/board/board_object_group.h"
#include "tests/gamecore/editor/editor_test_support.h"

namespace gamecore::testing {
namespace {

class EditorTextEditPanelTest : public EditorTest {
 public:
  EditorTextEditPanel* Open(BoardObject* object) {
    EditorTextEditPanel* panel = editor->textPanel.Get();
    panel->GetGameObject().SetActive(true);
    panel->Setup(object);
    return panel;
  }
  // A message waiting for destruction counts as gone, since the tests look right after an edit
  // without running a frame.
  static BoardObjectMessage* Message(BoardObject* object) {
    auto* message = object->GetGameObject().GetComponent<BoardObjectMessage>();
    return message != nullptr && !message->IsPendingDestroy() ? message : nullptr;
  }
};

TEST_F(EditorTextEditPanelTest, TheInfoTextIsAddedTrimmedAndRemovedWhenCleared) {
  BoardObject* object = ObjectOn({1, 1}, 4);
  EditorTextEditPanel* panel = Open(object);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::TextPanel);
  EXPECT_EQ(panel->infoTextField->Text(), "");
  panel->infoTextField->SetText("  Beware the marsh  ");
  ASSERT_NE(Message(object), nullptr);
  EXPECT_EQ(Message(object)->messageKey, "Beware the marsh");

  // Blanks alone trim to an empty text, which removes the component instead of storing an empty
  // key.
  panel->infoTextField->SetText("   ");
  EXPECT_EQ(Message(object), nullptr);
  editor->ClearDirty();
  panel->OnInfoTextEdited();  // already empty: nothing changes, still marked
  EXPECT_EQ(Message(object), nullptr);
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(EditorTextEditPanelTest, RenamingOneObjectsGroupRenamesItForAll) {
  auto group = std::make_shared<BoardObjectGroup>();
  BoardObjectGroup::Register(group);
  BoardObject* a = ObjectOn({1, 1}, 4);
  BoardObject* b = ObjectOn({2, 1}, 4);
  group->AddMember(a);
  group->AddMember(b);
  EditorTextEditPanel* panel = Open(a);
  panel->groupNameField->SetText(" Old Walls ");
  // Read through b, although the panel was opened on a: both point at the same group.
  EXPECT_EQ(b->group->name, "Old Walls");
  EXPECT_TRUE(panel->indicatorObject->ActiveSelf());  // the object keeps no tile off its cell
  panel->GetGameObject().SetActive(false);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

}  // namespace
}  // namespace gamecore::testing
