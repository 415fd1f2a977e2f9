/*
 * Checks the item buttons of the editor's palette: which items have captions, how captions follow
 * the language, and how tabs and buttons set the editor's selected item. A button reacts to the
 * language event while its page is active and refreshes its caption when the page comes back.
 */
#include "gamecore/editor/palette_item_button.h"

#include <gtest/gtest.h>

#include "gamecore/editor/editor_value_button.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "tests/gamecore/editor/editor_test_support.h"

namespace gamecore::testing {
namespace {

using PaletteItemButtonTest = EditorTest;

// Finds the button by its item id on the category's page. An item that is not on that page gives
// null, and the callers here use the result directly, so the two must fit: 403 goes with category
// 4.
PaletteItemButton* ButtonOf(LevelEditorController& editor, int category, int item) {
  for (auto* button : editor.itemPanels[static_cast<std::size_t>(category)]->GetComponentsInChildren<PaletteItemButton>(true)) {
    if (button->itemId == item) return button;
  }
  return nullptr;
}

TEST_F(PaletteItemButtonTest, CaptionsExistForTheGroundAndTileItemsOnly) {
  for (int item : {0, 6, 300, 303}) EXPECT_FALSE(PaletteItemButton::CaptionKey(item).empty()) << item;
  for (int item : {7, 100, 200, 410, 505}) EXPECT_TRUE(PaletteItemButton::CaptionKey(item).empty()) << item;
  EXPECT_EQ(ButtonOf(*editor, 2, 200)->caption->GetText(), "");
  EXPECT_FALSE(ButtonOf(*editor, 5, 501)->startHidden->ActiveSelf());  // the shown page's buttons started
}

TEST_F(PaletteItemButtonTest, AHiddenPageShowsTheNewCaptionWhenItComesBack) {
  PaletteItemButton* button = ButtonOf(*editor, 0, 2);
  engine::GameObject& page = *editor->itemPanels[0];
  page.SetActive(false);
  // A marker text that shows whether anything rewrote the caption.
  button->caption->SetText("old");
  GlobalEvents::LanguageChanged().Raise();
  EXPECT_EQ(button->caption->GetText(), "old");  // hidden: not listening
  page.SetActive(true);
  EXPECT_EQ(button->caption->GetText(), Localization::Get(PaletteItemButton::CaptionKey(2)));
  // Checks that the button listens again after coming back, besides having refreshed once.
  button->caption->SetText("old");
  GlobalEvents::LanguageChanged().Raise();
  EXPECT_NE(button->caption->GetText(), "old");
}

TEST_F(PaletteItemButtonTest, ACategoryTabSelectsItsFirstItem) {
  editor->categoryTabs[4]->OnClick();
  EXPECT_EQ(editor->category, 4);
  EXPECT_EQ(editor->selectedItem, 400);
  ButtonOf(*editor, 4, 403)->OnClick();
  EXPECT_EQ(editor->selectedItem, 403);
}

}  // namespace
}  // namespace gamecore::testing
