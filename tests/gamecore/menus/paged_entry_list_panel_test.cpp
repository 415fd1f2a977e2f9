// PagedEntryListPanel over the title menu's nine-row result list, fetched from a loopback
// server: pages and their text, the jump to the own entry, the wrap and the wheel's page turn,
// the empty-row bounce, hiding and unhiding a name, the source icons, the per-frame keys, and
// a late answer for a level asked for earlier.
#include "gamecore/menus/paged_entry_list_panel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "content/menus/title_menu.h"
#include "engine/core/runtime.h"
#include "engine/io/resources.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/widgets/source_platform_icons.h"
#include "content/input/input_ui.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore::testing {
namespace {

using engine::testing::LoopbackHttpServer;
using Json = nlohmann::json;

// Tests the result list inside the real title menu, with a loopback server that makes up rows for
// a level from the counts table. A test picks the data by level name, sets ownIndex first if it
// needs an own entry, and calls Open, which returns once that level's rows are shown. The
// remaining members are the services whose state the list changes or reads.
class PagedEntryListPanelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // A private content folder with a single text keeps the page text independent of the game's
    // real translations: the third of three pages reads "3 of 3".
    const auto root = harness().DataFolder() / "content";
    std::filesystem::create_directories(root / Localization::kResourcesFolder);
    std::ofstream(root / Localization::kResourcesFolder / "texts.xml", std::ios::binary)
        << R"(<?xml version="1.0" encoding="utf-8"?><texts><language code="en" culture="en-US">)"
        << R"(<t name="ResultListPage">{0} of {1}</t></language></texts>)";
    // The root has to point to the new folder before the language list is loaded from it, and the
    // language is chosen from that list.
    engine::Resources::SetRoot(root);
    Localization::LoadLanguageList();
    Localization::SetLanguage("en");

    GameServerAddress::SetBase(server.Url(""));
    // Rows are made up per request, so tests need no queue of replies and can reload levels
    // freely.
    server.SetHandler([this](const LoopbackHttpServer::Request& request) { return Answer(request); });
    PlatformServices::Register(&backend);
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<CoroutineRunner>();
    services->AddComponent<engine::ui::EventSystem>();
    services->AddComponent<VirtualPointerInput>();
    progress = services->AddComponent<ProgressStore>();
    services->AddComponent<LeaderboardService>();
    hub = services->AddComponent<AssetReferenceHub>();
    // Clip names stand in for sounds; "move" is what the wheel test expects to find in the fake
    // pool.
    hub->uiConfirm = "click";
    hub->selectionMove = "move";
    sounds = services->AddComponent<FakeSfxPool>();
    auto* icons = services->AddComponent<SourcePlatformIcons>();
    // The sprites are named so that a test can tell which of the two a row picked.
    icons->First = engine::ui::Sprite::Create("first");
    icons->Second = engine::ui::Sprite::Create("second");
    // Gives the services a frame of their own before the menu that uses them is built.
    Frame();
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    Frame();
    menu->ClickButton(static_cast<std::int32_t>(MenuPage::ResultListPage));  // its frame input runs from now on
    Frame();
    list = menu->ResultList.Get();
  }
  void TearDown() override {
    // Lets a "slow" answer that is still sleeping finish now, so shutting down the server does not
    // have to wait for its time limit.
    release = true;
    PlatformServices::Reset();
    InputTest::TearDown();
  }

  // Entries i = 0 … count − 1 of a level: rank i + 1, user "user-i", score 1000 − i.
  LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request) {
    if (request.path != "/results/fetch") return LoopbackHttpServer::Answer(404);
    const Json body = Json::parse(request.body);
    const std::string level = body.at("levelId");
    // Holds this answer back until release is set. The limit of 5000 sleeps of at least a
    // millisecond ends the wait even if a test fails before it releases it.
    if (level == "slow") {
      for (int i = 0; i < 5000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // "slow" has two rows, a level in the table has its listed number, and an unknown level has
    // none.
    const int count = level == "slow" ? 2 : counts.count(level) != 0 ? counts.at(level) : 0;
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
      // The level's name goes in front of the user, which is how Open recognises whose rows are
      // shown.
      const std::string user = level + "-user-" + std::to_string(i);
      rows.push_back({{"rank", i + 1},
                      {"userId", user},
                      {"score", 1000 - i},
                      {"own", i == ownIndex},
                      {"platform", i == 0 ? 0 : (i == 1 ? 32 : 1)},
                      {"userKey", i == ownIndex ? "" : user}});
    }
    return LoopbackHttpServer::Answer(200, Json{{"rows", rows}}.dump());
  }

  // Opens the list on a level and waits until the shown list holds that level's entries.
  void Open(const std::string& level) {
    // Refresh asks for whatever LevelId holds at that moment, so the id is set first.
    list->LevelId = level;
    list->Refresh();
    const auto expected = static_cast<std::size_t>(counts.count(level) != 0 ? counts.at(level) : 0);
    // A failed assertion here leaves Open but not the calling test, which goes on with its next
    // line.
    ASSERT_TRUE(StepWhileTransferring(harness(), [this, level, expected] {
      // The size alone is not proof: the list may still hold another level's rows of the same
      // number. The first entry's prefix settles it; an empty result has no entry to look at, so
      // there the size has to do.
      if (!list->Entries || list->Entries->size() != expected) return false;
      return expected == 0 || list->Entries->front().PlayerId.value_or("").rfind(level + "-", 0) == 0;
    })) << level;
  }
  std::string PageText() const { return list->PageText->GetText(); }
  std::string Name(std::size_t row) const { return list->Rows[row]->NameText->GetText(); }
  // The event system's selection, which can differ for a frame from the list's own SelectedRow.
  engine::GameObject* Selected() const { return engine::ui::EventSystem::Current()->CurrentSelectedGameObject(); }
  engine::GameObject* RowObject(std::size_t row) const { return &list->Rows[row]->GetGameObject(); }

  LoopbackHttpServer server;
  FakePlatformBackend backend;
  ProgressStore* progress = nullptr;
  AssetReferenceHub* hub = nullptr;
  FakeSfxPool* sounds = nullptr;
  FrontEndMenu* menu = nullptr;
  PagedEntryListPanel* list = nullptr;
  // Sizes around the nine-row page: "nine" fills it exactly, "ten" spills one entry over, "twenty"
  // needs three pages, and "own" leaves six entries on its second page.
  std::map<std::string, int> counts = {{"twenty", 20}, {"nine", 9}, {"ten", 10}, {"none", 0}, {"own", 15}};
  // Index of the player's own entry in the answers, -1 for none. It is read when the answer is
  // made, so set it before Open.
  int ownIndex = -1;
  // Atomic because the test sets it while a server handler is polling it.
  std::atomic<bool> release{false};
};

TEST_F(PagedEntryListPanelTest, PagesOfNineRowsAndTheirText) {
  ASSERT_EQ(list->Rows.size(), 9u);
  Open("twenty");
  EXPECT_EQ(PageText(), "1 of 3");
  EXPECT_EQ(Selected(), RowObject(0));
  // The indicator gets the rows per page and the number of entries in the whole list, not the
  // entries of the current page.
  EXPECT_EQ(list->Indicator->VisibleCount, 9);
  EXPECT_EQ(list->Indicator->ItemCount, 20);
  list->NextPage();
  list->NextPage();
  EXPECT_EQ(PageText(), "3 of 3");
  // Page index 2 begins at entry 2 × 9 = 18, so just the entries 18 and 19 are left for it.
  EXPECT_EQ(Name(0), "twenty-user-18");
  EXPECT_EQ(Name(1), "twenty-user-19");
  // Rows past the end have to be cleared, or they would keep the names of the previous page.
  for (std::size_t r = 2; r < 9; ++r) EXPECT_EQ(Name(r), "") << r;
  list->NextPage();  // the last page stays
  EXPECT_EQ(list->Page, 2);
  list->PreviousPage();
  EXPECT_EQ(PageText(), "2 of 3");

  struct Case {
    const char* level;
    const char* text;
  };
  // The page count rounds up, and an empty list still counts as one page: 9 entries give 1, 10
  // give 2, 0 give 1.
  for (const Case& c : {Case{"nine", "1 of 1"}, Case{"ten", "1 of 2"}, Case{"none", "1 of 1"}}) {
    Open(c.level);
    EXPECT_EQ(PageText(), c.text) << c.level;
  }
}

TEST_F(PagedEntryListPanelTest, AnEmptyListTurnsNoPageAndTheJumpBouncesOffTheEmptyRow) {
  Open("none");
  EXPECT_EQ(PageText(), "1 of 1");
  list->NextPage();
  list->PreviousPage();
  EXPECT_EQ(list->Page, 0);
  // With no own entry to find, the jump ends on row 0 of the first page even though that row is
  // empty.
  list->JumpToOwnEntry();
  EXPECT_EQ(list->Page, 0);
  EXPECT_EQ(Selected(), RowObject(0));

  // From a filled row, selecting an empty one goes back to the filled one a frame later.
  Open("ten");
  list->NextPage();  // page 2: one entry
  list->Rows[0]->Select();
  ASSERT_EQ(list->SelectedRow.Get(), list->Rows[0].Get());
  // Row 4 is empty on this page. The list keeps its SelectedRow at once, while the event system's
  // selection is put back a frame later.
  list->Rows[4]->Select();
  EXPECT_EQ(list->SelectedRow.Get(), list->Rows[0].Get());
  Frame();
  EXPECT_EQ(Selected(), RowObject(0));
}

TEST_F(PagedEntryListPanelTest, TheJumpFindsTheOwnEntryAndTheWheelTurnsPagesAtTheWrap) {
  // Entry 12 lies on page 12 / 9 = 1, in row 12 − 9 = 3.
  ownIndex = 12;
  Open("own");
  list->JumpToOwnEntry();
  EXPECT_EQ(list->Page, 1);
  EXPECT_EQ(PageText(), "2 of 2");
  EXPECT_EQ(Selected(), RowObject(3));
  EXPECT_EQ(list->SelectedRow.Get(), list->Rows[3].Get());

  // Page 1 is full: down from its last row wraps to row 0 and turns the page.
  list->PreviousPage();
  // The links between rows depend on which rows are filled, so they are renewed after the page has
  // changed and before stepping.
  list->LinkRows();
  list->Rows[8]->Select();
  list->SelectNextRow();
  EXPECT_EQ(Selected(), RowObject(0));
  EXPECT_EQ(list->Page, 1);
  // Page 2 holds six: up from row 0 goes to the last filled row, without a page turn.
  list->LinkRows();
  // 15 entries leave 15 − 9 = 6 for this page, so the last filled row is 5, not 8.
  list->SelectPreviousRow();
  EXPECT_EQ(Selected(), RowObject(5));
  EXPECT_EQ(list->Page, 1);
  list->LinkRows();
  list->SelectNextRow();  // down from the last filled row wraps to row 0 and turns the page (none left)
  EXPECT_EQ(Selected(), RowObject(0));
  EXPECT_EQ(list->Page, 1);
}

TEST_F(PagedEntryListPanelTest, HidingMasksAtOnceAndUnhidingRestoresWithoutSavingProgress) {
  Open("ten");
  // Reads the progress file anew on each call; a file that does not exist reads as empty text, so
  // the comparison works in that case too.
  const auto fileText = [this] {
    std::ifstream in(progress->FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string saved = fileText();
  // Selecting the row makes it the target of ToggleHidden and decides which of the two prompts is
  // visible.
  list->Rows[2]->Select();
  ASSERT_TRUE(list->HidePrompt->ActiveSelf());
  EXPECT_FALSE(list->UnhidePrompt->ActiveSelf());
  list->ToggleHidden();
  EXPECT_EQ(Name(2), TextStyling::NamePlaceholder);
  // markedLevels holds the key of the hidden player; in these answers the key equals the user id.
  EXPECT_EQ(progress->Data.markedLevels, (std::vector<std::string>{"ten-user-2"}));
  EXPECT_EQ((*list->Entries)[2].DisplayPlayerId, TextStyling::NamePlaceholder);
  // The service's last answer is masked along with the list's entries, so a reader of either sees
  // the placeholder.
  EXPECT_EQ((*LeaderboardService::Instance()->LastEntries)[2].DisplayPlayerId, TextStyling::NamePlaceholder);
  EXPECT_FALSE(list->HidePrompt->ActiveSelf());
  EXPECT_TRUE(list->UnhidePrompt->ActiveSelf());
  EXPECT_EQ(fileText(), saved);  // written with the next progress save only

  // The same call undoes the hiding, and the real name returns without a new fetch.
  list->ToggleHidden();
  EXPECT_EQ(Name(2), "ten-user-2");
  EXPECT_TRUE(progress->Data.markedLevels.empty());
  EXPECT_EQ((*list->Entries)[2].DisplayPlayerId, "ten-user-2");
  EXPECT_TRUE(list->HidePrompt->ActiveSelf());
  EXPECT_EQ(fileText(), saved);
}

TEST_F(PagedEntryListPanelTest, OwnAndKeylessEntriesCannotBeHidden) {
  // The own entry also gets an empty user key from the server, so row 1 is both an own and a
  // keyless entry.
  ownIndex = 1;
  Open("own");
  list->Rows[1]->Select();
  list->ToggleHidden();
  EXPECT_TRUE(progress->Data.markedLevels.empty());
  // Neither prompt is shown, so the row does not offer an action that would do nothing.
  EXPECT_FALSE(list->HidePrompt->ActiveSelf());
  EXPECT_FALSE(list->UnhidePrompt->ActiveSelf());
}

TEST_F(PagedEntryListPanelTest, SourceFlagsPickNoIconTheFirstOrTheSecondSprite) {
  Open("ten");
  // The server gives entry 0 the flag 0, entry 1 the flag 32 and the later ones the flag 1, so the
  // first three rows cover the three outcomes.
  EXPECT_FALSE(list->Rows[0]->SourceIcon->Enabled());  // flag 0
  EXPECT_TRUE(list->Rows[1]->SourceIcon->Enabled());   // flag 32
  EXPECT_EQ(list->Rows[1]->SourceIcon->GetSprite()->Name(), "first");
  EXPECT_EQ(list->Rows[2]->SourceIcon->GetSprite()->Name(), "second");  // flag 1
}

TEST_F(PagedEntryListPanelTest, TheMenusFrameInputTurnsPagesByArrowKeys) {
  Open("twenty");
  // The press turns the page through the menu's own frame input; no method of the list is called
  // here.
  Key(InputKey::RightArrow, true);
  Frame();
  EXPECT_EQ(list->Page, 1);
  // The release is stepped as well, to show that letting go of the key does not turn a page again.
  Key(InputKey::RightArrow, false);
  Frame();
  EXPECT_EQ(list->Page, 1);
  Key(InputKey::LeftArrow, true);
  Frame();
  EXPECT_EQ(list->Page, 0);
  Key(InputKey::LeftArrow, false);
  Frame();
  EXPECT_EQ(PageText(), "1 of 3");
}

TEST_F(PagedEntryListPanelTest, TheWheelPlaysTheNavigationClipOnceAndStepsRows) {
  Open("twenty");
  list->Rows[8]->Select();
  // Lets the selection settle for a frame before the record is cleared, so a clip it caused is not
  // counted for the wheel.
  Frame();
  sounds->played.clear();
  // Two scroll units downwards; dividing by the scroll factor cancels the scaling that the input
  // applies.
  Scroll(0.0f, -ControlsSettingsPanel::ScrollUnit() * 2.0f / ControlsSettingsPanel::ScrollFactor());
  Frame();  // two steps down: past the last row of a full page to the next page's first and second
  // One clip for the whole wheel movement, although the selection moves by two rows.
  EXPECT_EQ(sounds->played, (std::vector<AudioClipRef>{"move"}));
  EXPECT_EQ(list->Page, 1);
  // The first step wraps from row 8 to row 0 and turns the page, the second goes on to row 1.
  EXPECT_EQ(Selected(), RowObject(1));
}

TEST_F(PagedEntryListPanelTest, PromptIconsFollowTheInputMode) {
  InputIconLibrary* icons = content::BuildPromptIcons();
  // The gamepad icons are looked up by the player's family, so one has to be chosen before the
  // expected sprites are asked for.
  icons->PlayerFamilies[InputPlayer::First] = 0;
  const auto pad = [icons](LogicalButton button) { return icons->IconForButton(InputPlayer::First, static_cast<int>(button)); };
  const auto key = [icons](InputKey k) { return icons->IconForControlIndex(static_cast<int>(k)); };
  for (const bool gamepad : {false, true}) {
    InputMode::SetMode(gamepad);
    // The mode change is followed by an explicit refresh, as no frame is stepped here.
    list->RefreshPromptIcons();
    SCOPED_TRACE(gamepad ? "gamepad" : "keyboard");
    // This prompt shows the stick icon in both modes; the other three switch between a gamepad
    // button and a key.
    EXPECT_EQ(list->TextPromptIcon->GetSprite(), pad(LogicalButton::LeftStickPress));
    EXPECT_EQ(list->HidePromptIcon->GetSprite(), gamepad ? pad(LogicalButton::North) : key(InputKey::C));
    EXPECT_EQ(list->UnhidePromptIcon->GetSprite(), gamepad ? pad(LogicalButton::North) : key(InputKey::C));
    EXPECT_EQ(list->JumpPromptIcon->GetSprite(), gamepad ? pad(LogicalButton::West) : key(InputKey::X));
  }
  // The mode is static and would outlive this test, so it is set back to keyboard.
  InputMode::SetMode(false);
}

TEST_F(PagedEntryListPanelTest, ThePointedRowHasTheFocusAndOnlyAFilledOneIsSelectedByIt) {
  Open("ten");
  list->Rows[0]->Select();
  engine::ui::PointerEventData pointer(nullptr);
  // Entering a filled row makes it the pointed row and also moves the selection from row 0 to it.
  list->Rows[3]->OnPointerEnter(pointer);
  EXPECT_EQ(list->PointedRow.Get(), list->Rows[3].Get());
  EXPECT_EQ(list->FocusedRow(), list->Rows[3].Get());
  EXPECT_EQ(Selected(), RowObject(3));
  list->Rows[3]->OnPointerExit(pointer);
  // Leaving clears just the pointed row; the focus then falls back to the selected row, which is
  // the same one here.
  EXPECT_EQ(list->PointedRow.Get(), nullptr);
  EXPECT_EQ(list->FocusedRow(), list->Rows[3].Get());  // the selection stays

  list->NextPage();  // page 2 of "ten": row 1 is empty
  // Ten entries leave one for page 2, so this row is empty: the pointer on it neither makes it the
  // pointed row nor brings up a prompt.
  list->Rows[1]->OnPointerEnter(pointer);
  EXPECT_EQ(list->PointedRow.Get(), nullptr);
  EXPECT_FALSE(list->HidePrompt->ActiveSelf());

  // A row without a live owning list only changes its own state.
  list->Rows[2]->OwnerList.Reset();
  // The row still notes the pointer, but with its list reference gone there is nobody to tell, so
  // the list's pointed row stays null.
  list->Rows[2]->OnPointerEnter(pointer);
  EXPECT_TRUE(list->Rows[2]->IsPointerInside());
  EXPECT_EQ(list->PointedRow.Get(), nullptr);
}

TEST_F(PagedEntryListPanelTest, ALateAnswerForAnEarlierLevelIsDropped) {
  // Set by hand instead of through Open, which would wait for an answer that is being held back.
  list->LevelId = "slow";
  list->Refresh();
  // Steps a frame with the slow request under way before another level is asked for.
  Frame();
  Open("nine");
  // Released once the rows of "nine" are shown, which makes the older request the later answer.
  release = true;
  // The slow answer arrives after nine's and changes nothing.
  ASSERT_TRUE(StepWhileTransferring(harness(), [this] { return server.RequestCount() >= 2; }));
  // The answer comes from another thread over a socket, so real time has to pass as well as
  // frames: 30 pauses of 2 ms give it at least 60 ms.
  for (int i = 0; i < 30; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Checked first because the next lines look inside the optional.
  ASSERT_TRUE(list->Entries.has_value());
  // The slow level would have brought two entries and names beginning with "slow", so size and
  // first name both show that its answer was dropped.
  EXPECT_EQ(list->Entries->size(), 9u);
  EXPECT_EQ(Name(0), "nine-user-0");
  EXPECT_EQ(PageText(), "1 of 1");
}

}  // namespace
}  // namespace gamecore::testing
