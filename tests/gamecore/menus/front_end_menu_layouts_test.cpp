// FrontEndMenu's layout lists: parsing and upgrading, user rows from the cloud and the folder,
// their grid links, delete, reload and look-up.
#include <gtest/gtest.h>

#include <fstream>

#include "content/menus/title_menu.h"
#include "content/register_all.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Builds the title menu over a fake platform backend and a folder under the harness's data folder,
// then checks the user rows it makes from them. Layout text comes from a fresh layout given its
// own levelId and no objects, so a row is told apart by that id alone. Tests put such text in the
// backend's cloud texts or in folder files, call a load, reload or delete, and compare row ids,
// links and the backend's recorded calls. Texts and files have to be in place before the call that
// reads them.
std::string LayoutText(const std::string& levelId) {
  MapLayoutRecord layout = FrontEndMenu::BuildNewLayout();
  layout.levelId = levelId;
  layout.content.objects.clear();
  return engine::JsonUtility::ToJson(layout);
}

class FrontEndMenuLayoutsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The backend is registered and the folder set before the menu is built, so the menu's first
    // frames already run against both.
    PlatformServices::Register(&backend);
    engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    folder = harness().DataFolder() / "layout-folder";
    FrontEndMenu::SetLayoutFolder(folder);
    {
      // The braces end the build scope before any frame is stepped.
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    StepFrames(2);
  }

  // Ids come out in UserRows order, so a comparison checks order and duplicates as well as
  // presence.
  std::vector<std::string> RowIds() const {
    std::vector<std::string> ids;
    for (const auto& row : menu->UserRows) ids.push_back(row->GetComponent<LevelButton>()->Layout.levelId);
    return ids;
  }
  // The index is not checked: assert the size of UserRows first.
  engine::ui::Selectable* Row(std::size_t i) const { return menu->UserRows[i]->GetComponent<LevelButton>()->SelectableControl.Get(); }
  void WriteFolderFile(const std::string& name, const std::string& text) {
    // SetUp only names the folder, so a test that writes no file leaves it uncreated. Repeated
    // calls are harmless.
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // menu reads it.
    std::ofstream(folder / name, std::ios::binary) << text;
  }

  FakePlatformBackend backend;
  std::filesystem::path folder;
  FrontEndMenu* menu = nullptr;
};

TEST_F(FrontEndMenuLayoutsTest, EveryOlderVersionReachesEightAndUnknownVersionsAreSkipped) {
  LevelButton* button = menu->GroupB[1].Get();
  for (int version = 0; version <= 7; ++version) {
    std::ifstream in(content::ContentDirectory() / "layout_fixtures" / ("v" + std::to_string(version) + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(menu->ParseLayout(*button, text, "fixture")) << version;
    EXPECT_EQ(button->Layout.version, 8) << version;
  }
  // A good version 8 layout is the baseline: the failed parses below must leave the button holding
  // exactly this.
  ASSERT_TRUE(menu->ParseLayout(*button, LayoutText("kept"), "eight"));
  const MapLayoutRecord kept = button->Layout;
  // 9 and -1 lie just outside the accepted 0 to 8. The changed id would also show up if a refused
  // layout were partly stored.
  for (const int version : {9, -1}) {
    MapLayoutRecord odd = kept;
    odd.version = version;
    odd.levelId = "odd";
    EXPECT_FALSE(menu->ParseLayout(*button, engine::JsonUtility::ToJson(odd), "odd"));
    EXPECT_EQ(button->Layout, kept);
  }
  EXPECT_FALSE(menu->ParseLayout(*button, "", "empty"));
  EXPECT_FALSE(menu->ParseLayout(*button, "{not json", "broken"));
  EXPECT_EQ(button->Layout, kept);
}

TEST_F(FrontEndMenuLayoutsTest, CloudRowsComeFirstInThePlatformsOrderThenTheFolder) {
  std::vector<std::string> names;
  // Counting down makes the listed order the reverse of the alphabetical one, so a menu that
  // sorted the names would fail: row 0 is cloud-6 and row 2 is cloud-4.
  for (int i = 6; i >= 0; --i) {
    const std::string id = "cloud-" + std::to_string(i);
    backend.cloudTexts[id + ".json"] = LayoutText(id);
    names.push_back(id + ".json");
  }
  names.push_back("notes.txt");
  names.push_back("catalogue-shared.json");  // a cached community level, not the player's
  // The shared file has valid text, so only its name can be what keeps it out of the rows.
  backend.cloudTexts["catalogue-shared.json"] = LayoutText("shared");
  for (int i = 0; i < 5; ++i) WriteFolderFile("folder-" + std::to_string(i) + ".json", LayoutText("folder-" + std::to_string(i)));
  WriteFolderFile("readme.txt", "not a layout");
  menu->LoadUserLayouts(names);
  const std::vector<std::string> ids = RowIds();
  // Seven cloud rows and five folder rows; notes.txt, readme.txt and the shared file add none.
  ASSERT_EQ(ids.size(), 12u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)], "cloud-" + std::to_string(6 - i));
  std::vector<std::string> fromFolder(ids.begin() + 7, ids.end());
  // Directory iteration has no specified order, so the folder rows are sorted before they are
  // compared.
  std::sort(fromFolder.begin(), fromFolder.end());
  EXPECT_EQ(fromFolder, (std::vector<std::string>{"folder-0", "folder-1", "folder-2", "folder-3", "folder-4"}));
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:notes.txt"), 0);
}

TEST_F(FrontEndMenuLayoutsTest, NoListAtAllLeavesTheRowsAndTheFolderUnread) {
  WriteFolderFile("a.json", LayoutText("a"));
  // An empty list still replaces the rows and reads the folder, which gives the single row for
  // a.json.
  menu->LoadUserLayouts(std::vector<std::string>{});
  ASSERT_EQ(menu->UserRows.size(), 1u);
  WriteFolderFile("b.json", LayoutText("b"));
  // With nullopt the folder is not read again, otherwise b.json would make a second row.
  menu->LoadUserLayouts(std::nullopt);
  EXPECT_EQ(menu->UserRows.size(), 1u);
}

TEST_F(FrontEndMenuLayoutsTest, AnEmptyReadDropsTheRowAndKeepsTheFileAndABrokenFileIsSkipped) {
  backend.cloudTexts["good.json"] = LayoutText("good");
  backend.cloudTexts["empty.json"] = "";
  backend.cloudTexts["broken.json"] = "{\"version\": 8, \"levelId\": ";
  WriteFolderFile("a-broken.json", "[1, 2");
  WriteFolderFile("b-fine.json", LayoutText("fine"));
  // The expectation has to stand before the load that logs the warning.
  ExpectLog(engine::LogType::Warning, "empty.json");
  menu->LoadUserLayouts(std::vector<std::string>{"empty.json", "good.json", "broken.json"});
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"good", "fine"}));
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:empty.json"), 0);
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:broken.json"), 0);
  EXPECT_EQ(backend.WritesTo("broken.json"), 0);
}

TEST_F(FrontEndMenuLayoutsTest, SevenRowsLinkAsAFiveColumnGridAroundTheAnchor) {
  std::vector<std::string> names;
  for (int i = 0; i < 7; ++i) {
    const std::string id = "r" + std::to_string(i);
    backend.cloudTexts[id + ".json"] = LayoutText(id);
    names.push_back(id + ".json");
  }
  menu->LoadUserLayouts(names);
  ASSERT_EQ(menu->UserRows.size(), 7u);
  engine::ui::Selectable* anchor = menu->UserAnchor.Get();
  struct Link {
    std::size_t row;
    engine::ui::Selectable* up;
    engine::ui::Selectable* down;
    engine::ui::Selectable* left;
    engine::ui::Selectable* right;
  };
  // Five columns put rows 0 to 4 on the first line and 5 and 6 on the second. Left and right wrap
  // within a line, so row 0 goes left to 4, and 5 and 6 are each other's neighbour on both sides.
  // Row 2 would have row 7 below it, which does not exist, so down leads to the anchor.
  const Link links[] = {
      {0, anchor, Row(5), Row(4), Row(1)}, {2, anchor, anchor, Row(1), Row(3)}, {4, anchor, anchor, Row(3), Row(0)},
      {5, Row(0), anchor, Row(6), Row(6)}, {6, Row(1), anchor, Row(5), Row(5)},
  };
  for (const Link& link : links) {
    SCOPED_TRACE(link.row);
    const engine::ui::Navigation& navigation = Row(link.row)->GetNavigation();
    EXPECT_EQ(navigation.mode, engine::ui::Navigation::Mode::Explicit);
    EXPECT_EQ(navigation.selectOnUp.Get(), link.up);
    EXPECT_EQ(navigation.selectOnDown.Get(), link.down);
    EXPECT_EQ(navigation.selectOnLeft.Get(), link.left);
    EXPECT_EQ(navigation.selectOnRight.Get(), link.right);
  }
  // The anchor closes the loop: up enters at the last row, down at the first.
  EXPECT_EQ(anchor->GetNavigation().selectOnUp.Get(), Row(6));
  EXPECT_EQ(anchor->GetNavigation().selectOnDown.Get(), Row(0));
  // The folder was never filled, so no rows remain and the anchor must not keep links to the old
  // ones.
  menu->LoadUserLayouts(std::vector<std::string>{});
  EXPECT_EQ(anchor->GetNavigation().selectOnUp.Get(), nullptr);
  EXPECT_EQ(anchor->GetNavigation().selectOnDown.Get(), nullptr);
}

TEST_F(FrontEndMenuLayoutsTest, DeleteRemovesTheFirstRowOfItsIdAndBothFilesOnce) {
  backend.cloudTexts["twin.json"] = LayoutText("twin");
  backend.cloudTexts["other.json"] = LayoutText("other");
  // A name listed twice gives two rows; nothing merges them.
  menu->LoadUserLayouts(std::vector<std::string>{"twin.json", "other.json", "twin.json"});
  ASSERT_EQ(RowIds(), (std::vector<std::string>{"twin", "other", "twin"}));
  const engine::Ref<engine::GameObject> second = menu->UserRows[2];
  menu->DeleteUserLayout("twin");
  StepFrames(1);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"other", "twin"}));
  // The surviving twin is the same object as before, not a rebuilt row.
  EXPECT_EQ(menu->UserRows[1], second);
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:twin.json"), 1);
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:twin.jpg"), 1);
  menu->DeleteUserLayout("nobody");  // no row: both files are still asked to go
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:nobody.json"), 1);
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:nobody.jpg"), 1);
}

TEST_F(FrontEndMenuLayoutsTest, ReloadRefillsItsRowOrAppendsOneAndARowWithoutTextGoes) {
  backend.cloudTexts["a.json"] = LayoutText("a");
  menu->LoadUserLayouts(std::vector<std::string>{"a.json"});
  // This is a local copy, so changing it leaves the row alone until the reload reads the new cloud
  // text.
  MapLayoutRecord changed = menu->FindUserLayout("a");
  changed.startLives = 7;
  backend.cloudTexts["a.json"] = engine::JsonUtility::ToJson(changed);
  menu->ReloadUserLayout("a");
  EXPECT_EQ(menu->FindUserLayout("a").startLives, 7);
  backend.cloudTexts["b.json"] = LayoutText("b");
  menu->ReloadUserLayout("b");
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a", "b"}));
  menu->ReloadUserLayout("missing");  // the empty text leaves nothing to show
  StepFrames(1);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(backend.CallCount("DeleteCloudFile:missing.json"), 0);

  // An unknown id gives a default record; version 0 sets it apart from a loaded layout, which has
  // version 8.
  const MapLayoutRecord none = menu->FindUserLayout("nobody");
  EXPECT_EQ(none.version, 0);
  EXPECT_TRUE(none.levelId.empty());
}

}  // namespace
}  // namespace gamecore::testing
