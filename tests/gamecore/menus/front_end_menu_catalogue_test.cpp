// The title menu's online catalogue against a loopback server: the short rows and their
// orders, the listing rule, the links of the rows and the full-list grid, the full lists, the
// answers that change nothing (no connection, an error status, a missing array, broken or
// oversized text) and the stored view coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <mutex>

#include "content/hud/dialog_ui.h"
#include "content/menus/title_menu.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore::testing {
namespace {

using engine::testing::LoopbackHttpServer;
using Row = engine::Ref<engine::GameObject>;

// Runs the title menu's catalogue fetch against a local HTTP server and checks the resulting
// entries, rows, navigation links and notices. Entry and AnswerOf build the server's answers; the
// fixture's Fetch installs one, runs the catalogue routine to its end and lets replaced rows
// disappear. The handler also records each catalogue request body, so tests can count requests.
// Entries whose author is the logged-in id "me" fill the own row, and the comparers tested at the
// end define the order of the rating and number rows.
CatalogueEntry Entry(std::string levelId, std::int32_t order, std::string author = "someone") {
  CatalogueEntry entry;
  entry.levelId = std::move(levelId);
  entry.authorId = std::move(author);
  entry.orderNumber = order;
  entry.sourceFlag = 1;
  entry.availabilityText = "maker";
  return entry;
}

// Serialises through the CatalogueAnswer type itself, so well-formed answers follow its field
// names; malformed ones are written by hand in the tests.
std::string AnswerOf(const std::vector<CatalogueEntry>& entries) {
  CatalogueAnswer answer;
  answer.entries = entries;
  return engine::JsonUtility::ToJson(answer);
}

// Reduces a row to its level ids in display order, so one comparison checks both membership and
// sorting. Each object must be alive and carry a LevelButton.
std::vector<std::string> IdsOf(const std::vector<Row>& rows) {
  std::vector<std::string> ids;
  for (const Row& row : rows) ids.push_back(row->GetComponent<LevelButton>()->Entry.levelId);
  return ids;
}

engine::ui::Selectable* Sel(const Row& row) { return row->GetComponent<LevelButton>()->SelectableControl.Get(); }

class FrontEndMenuCatalogueTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The address is set before the menu is built, so a request made during its first frames
    // already goes to the local server.
    GameServerAddress::SetBase(server.Url(""));
    server.SetHandler([this](const LoopbackHttpServer::Request& request) {
      // Requests for anything but the catalogue, such as the rows' thumbnails, get a 404 and are
      // left out of catalogueBodies.
      if (request.path != menu_names::kCataloguePath) return LoopbackHttpServer::Answer(404);
      // The handler and the test body can run on different threads, so the reply is read and
      // replaced under the same mutex.
      std::lock_guard<std::mutex> lock(replyMutex_);
      catalogueBodies.push_back(request.body);
      return reply_;
    });
    PlatformServices::Register(&backend);
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<CoroutineRunner>();
    services->AddComponent<engine::ui::EventSystem>();
    settings = services->AddComponent<SettingsFile>();
    progress = services->AddComponent<ProgressStore>();
    content::BuildMessageDialog(services);
    StepFrames(1);
    settings->Settings.LoadFromText("");
    // This id decides ownership: entries whose authorId is "me" count as the player's own.
    BackendSession::GetInstance().PlayFabId = "me";
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    StepFrames(2);
  }
  void TearDown() override {
    // The registered backend is a member of this fixture, so the registration is dropped before
    // the base teardown and before the member is destroyed.
    PlatformServices::Reset();
    GameTest::TearDown();
  }

  void Reply(LoopbackHttpServer::Reply reply) {
    std::lock_guard<std::mutex> lock(replyMutex_);
    reply_ = std::move(reply);
  }
  // One catalogue routine with this answer, run to its end.
  void Fetch(LoopbackHttpServer::Reply reply) {
    // The reply must be in place before the routine starts, or the request could be answered with
    // the previous one.
    Reply(std::move(reply));
    // Running the routine directly yields a handle, so the wait ends with this fetch and not with
    // some other one.
    std::shared_ptr<RunHandle> handle = CoroutineRunner::Run(menu->CatalogueRoutine());
    // A failed ASSERT here returns from Fetch but not from the calling test, which goes on to its
    // own checks.
    ASSERT_TRUE(StepWhileTransferring(harness(), [handle] { return !handle->IsRunning(); }));
    StepFrames(1);  // replaced rows go at the frame's end
  }
  void Fetch(const std::vector<CatalogueEntry>& entries) { Fetch(LoopbackHttpServer::Answer(200, AnswerOf(entries))); }
  // Lets the rows' thumbnail downloads end (their answers apply the notice rule too).
  void Settle() {
    std::size_t seen = server.RequestCount();
    for (int quiet = 0; quiet < 20;) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      const std::size_t now = server.RequestCount();
      // Any new request sets the count back to zero, so the loop ends after twenty consecutive
      // frames without one. The sleep gives the transfers real time, which stepping frames alone
      // would not.
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
  }

  LoopbackHttpServer server;
  FakePlatformBackend backend;
  SettingsFile* settings = nullptr;
  ProgressStore* progress = nullptr;
  FrontEndMenu* menu = nullptr;
  std::vector<std::string> catalogueBodies;

 private:
  std::mutex replyMutex_;
  // Until a test calls Reply, the catalogue path answers with valid JSON that has no entry array.
  LoopbackHttpServer::Reply reply_ = LoopbackHttpServer::Answer(200, "{}");
};

TEST_F(FrontEndMenuCatalogueTest, TenEntriesTwoOwnGiveRowsOfFourFourAndTwo) {
  std::vector<CatalogueEntry> entries;
  for (int i = 0; i < 10; ++i) entries.push_back(Entry("level-" + std::to_string(i), i));
  entries[2].authorId = "me";
  entries[7].authorId = "me";
  entries[0].ratingSum = 15;  // average 5
  entries[0].ratingCount = 3;
  entries[1].badge = true;
  entries[4].ratingSum = 8;  // average 4
  entries[4].ratingCount = 2;
  entries[3].titleText = "It&apos;s &quot;hard&quot;";
  Fetch(entries);

  // Order numbers equal the loop index, so the four highest come first and the other six are left
  // out of this row.
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"level-9", "level-8", "level-7", "level-6"}));
  EXPECT_EQ(IdsOf(menu->OwnRows), (std::vector<std::string>{"level-7", "level-2"}));
  ASSERT_EQ(menu->RatingRows.size(), 4u);
  // Level-1 has no ratings, yet its badge puts it ahead of level-0 with 15 / 3 = 5 and level-4
  // with 8 / 2 = 4.
  EXPECT_EQ(IdsOf(menu->RatingRows)[0], "level-1");  // the badge first
  EXPECT_EQ(IdsOf(menu->RatingRows)[1], "level-0");
  EXPECT_EQ(IdsOf(menu->RatingRows)[2], "level-4");
  EXPECT_EQ(menu->CatalogueEntries.size(), 10u);
  EXPECT_EQ(menu->CatalogueEntries[3].titleText, "It's \"hard\"");  // unescaped on arrival
  // This counts row objects, not entries: 4 by rating, 4 by order number and 2 own make 10, and a
  // level shown in two rows is counted twice.
  EXPECT_EQ(menu->CatalogueRowObjects.size(), 10u);
  EXPECT_EQ(menu->OwnRows[0]->Parent(), menu->OwnRowParent.Get());
  EXPECT_TRUE(menu->CatalogueViewButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(menu->CatalogueCompanion->ActiveSelf());

  // The request: the player id and the listing constant, through the encoder.
  ASSERT_EQ(catalogueBodies.size(), 1u);
  // The whole body is compared as text, so a renamed, added or reordered field fails here.
  EXPECT_EQ(catalogueBodies[0], R"({"playFabId":"me","listing":1})");
}

TEST_F(FrontEndMenuCatalogueTest, ThreeEntriesFillEveryRowToThree) {
  Fetch({Entry("a", 1, "me"), Entry("b", 2, "me"), Entry("c", 3)});
  // With fewer entries than the limit of four, a row simply holds what there is, with no empty
  // places.
  EXPECT_EQ(menu->RatingRows.size(), 3u);
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(IdsOf(menu->OwnRows), (std::vector<std::string>{"b", "a"}));
}

TEST_F(FrontEndMenuCatalogueTest, TheListingRuleDropsOtherSourcesUnlessAskedAndHiddenAuthorsAlways) {
  CatalogueEntry other = Entry("other-source", 5);
  // Entry sets the flag to 1, so 5 marks this one as coming from another source.
  other.sourceFlag = 5;
  CatalogueEntry hiddenOwn = Entry("hidden-own", 4, "me");
  // The list is matched against the author id here, so the entry is hidden even though it belongs
  // to the player.
  progress->Data.markedLevels = {"me"};
  GeneralSettingsPanel::SetShowAllCatalogueEntries(false);  // the empty settings document turned it on
  EXPECT_FALSE(FrontEndMenu::IsCatalogueEntryListed(other));
  EXPECT_FALSE(FrontEndMenu::IsCatalogueEntryListed(hiddenOwn));
  Fetch({other, hiddenOwn, Entry("plain", 1)});
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"plain"}));
  EXPECT_TRUE(menu->OwnRows.empty());

  GeneralSettingsPanel::SetShowAllCatalogueEntries(true);
  EXPECT_TRUE(FrontEndMenu::IsCatalogueEntryListed(other));
  Fetch({other, hiddenOwn, Entry("plain", 1)});
  // The setting brings back the entry from the other source, but the hidden author stays out; the
  // two rules are independent.
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"other-source", "plain"}));
  GeneralSettingsPanel::SetShowAllCatalogueEntries(false);
}

TEST_F(FrontEndMenuCatalogueTest, ShortRowsLinkAcrossAndCycleWithAnEmptyOwnRow) {
  // Neither entry is by "me", which leaves the own row with just its header to navigate to.
  Fetch({Entry("a", 2), Entry("b", 1)});
  ASSERT_TRUE(menu->OwnRows.empty());
  engine::ui::Selectable* hr = menu->RatingRowHeader.Get();
  engine::ui::Selectable* hn = menu->OrderNumberRowHeader.Get();
  engine::ui::Selectable* ho = menu->OwnRowHeader.Get();
  engine::ui::Selectable* r0 = Sel(menu->RatingRows[0]);
  engine::ui::Selectable* r1 = Sel(menu->RatingRows[1]);
  engine::ui::Selectable* n0 = Sel(menu->OrderNumberRows[0]);
  engine::ui::Selectable* n1 = Sel(menu->OrderNumberRows[1]);
  struct Case {
    engine::ui::Selectable* from;
    engine::ui::Selectable *left, *right, *up, *down;
  };
  // Columns are from, left, right, up and down. Sideways each row is a ring that includes its
  // header, so right from r1 reaches hr and left from hr reaches r1. Vertically the column is
  // kept, r1 leading down to n1, and the ends wrap. The own row has no entries, so its header
  // takes every link into that row and points to itself on both sides.
  const Case cases[] = {
      {r0, hr, r1, ho, n0}, {r1, r0, hr, ho, n1},  {n0, hn, n1, r0, ho}, {n1, n0, hn, r1, ho},
      {hr, r1, r0, ho, hn}, {hn, n1, n0, hr, ho}, {ho, ho, ho, hn, hr},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const engine::ui::Navigation& links = cases[i].from->GetNavigation();
    // The four links are followed only in explicit mode; in another mode they would be ignored,
    // however correct.
    EXPECT_EQ(links.mode, engine::ui::Navigation::Mode::Explicit) << i;
    EXPECT_EQ(links.selectOnLeft.Get(), cases[i].left) << i;
    EXPECT_EQ(links.selectOnRight.Get(), cases[i].right) << i;
    EXPECT_EQ(links.selectOnUp.Get(), cases[i].up) << i;
    EXPECT_EQ(links.selectOnDown.Get(), cases[i].down) << i;
  }
}

TEST_F(FrontEndMenuCatalogueTest, FullListsAreSortedCopiesInAFiveColumnGridAndNeverStored) {
  std::vector<CatalogueEntry> entries;
  // Indexes 0, 4 and 8 are the player's own, which gives the own list three entries out of twelve.
  for (int i = 0; i < 12; ++i) entries.push_back(Entry("level-" + std::to_string(i), i, i % 4 == 0 ? "me" : "x"));
  Fetch(entries);
  menu->ClickButton(static_cast<std::int32_t>(MenuPage::LevelListPage));
  menu->SelectLevelView(static_cast<std::int32_t>(LevelView::CatalogueRows));

  menu->ShowOrderNumberList();
  StepFrames(1);
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::CatalogueList);
  EXPECT_TRUE(menu->ViewContainers[3]->ActiveSelf());
  EXPECT_FALSE(menu->ViewContainers[2]->ActiveSelf());
  EXPECT_EQ(menu->FullListTitle->GetText(), Localization::Get(menu_names::kOrderNumberListTitleKey));
  ASSERT_EQ(menu->FullListRowObjects.size(), 12u);
  EXPECT_EQ(IdsOf(menu->FullListRowObjects)[0], "level-11");
  // Opening a full list also moves the selection to its first row, so pad navigation has a
  // starting point.
  EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelectedGameObject(), menu->FullListRowObjects[0].Get());
  // The stored view stays 2, the short rows, although the list is on screen; the full list is not
  // written as the view to return to.
  EXPECT_EQ(settings->Settings.GetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, -1), 2);
  // The grid: 11 down to 1, 2 up to 11, 10 left to 11, 11 right to 10.
  const auto q = [this](std::size_t i) { return Sel(menu->FullListRowObjects[i]); };
  // Five columns and twelve entries give rows 0-4, 5-9 and 10-11. Entry 11 is in column 1 of the
  // last row, so down wraps to 1.
  EXPECT_EQ(q(11)->GetNavigation().selectOnDown.Get(), q(1));
  // Column 2 has no entry in the last row, so going up from 2 stops at the last entry, 11, instead
  // of index 12.
  EXPECT_EQ(q(2)->GetNavigation().selectOnUp.Get(), q(11));
  EXPECT_EQ(q(10)->GetNavigation().selectOnLeft.Get(), q(11));
  EXPECT_EQ(q(11)->GetNavigation().selectOnRight.Get(), q(10));
  // Inside the grid, up is simply five places back: 6 - 5 = 1.
  EXPECT_EQ(q(6)->GetNavigation().selectOnUp.Get(), q(1));
  // At the end of a full row, right wraps to the start of the same row and does not go on to 5.
  EXPECT_EQ(q(4)->GetNavigation().selectOnRight.Get(), q(0));

  menu->ShowOwnEntriesList();
  StepFrames(1);
  EXPECT_EQ(IdsOf(menu->FullListRowObjects), (std::vector<std::string>{"level-8", "level-4", "level-0"}));
  EXPECT_EQ(menu->FullListTitle->GetText(), Localization::Get(menu_names::kOwnListTitleKey));
  menu->ShowRatingOrderList();
  StepFrames(1);
  EXPECT_EQ(menu->FullListRowObjects.size(), 12u);  // no limit
}

TEST_F(FrontEndMenuCatalogueTest, AnswersThatChangeNothingOrOnlyEmptyTheEntries) {
  Fetch({Entry("kept", 1)});
  ASSERT_EQ(menu->OrderNumberRows.size(), 1u);
  const auto warnings = [this] { return harness().CountLogs(engine::LogType::Warning, "catalogue answer"); };

  // An error status: entries, rows and the view stay; no notice.
  Fetch(LoopbackHttpServer::Answer(500, AnswerOf({Entry("new", 2)})));
  // The body of the 500 answer was a valid catalogue with another entry, so the status alone must
  // have caused it to be ignored.
  EXPECT_EQ(menu->CatalogueEntries.size(), 1u);
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"kept"}));
  // An error status still means that the server answered, so the lost-connection notice stays
  // closed.
  EXPECT_FALSE(MessageDialog::Instance()->IsOpen());

  // No entry array: the entries are emptied, the rows kept.
  Fetch(LoopbackHttpServer::Answer(200, R"({"other":[]})"));
  EXPECT_TRUE(menu->CatalogueEntries.empty());
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"kept"}));

  // Text that is not JSON, or not its shape: a warning, no error; the rows kept.
  Fetch({Entry("kept", 1)});
  // The three texts fail in different ways: not JSON at all, a string where the order number
  // belongs, and an array at the top level instead of an object.
  for (const char* broken : {"not json", R"({"entries":[{"order":"high"}]})", "[1,2]"}) {
    Fetch(LoopbackHttpServer::Answer(200, broken));
    EXPECT_TRUE(menu->CatalogueEntries.empty()) << broken;
    EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"kept"})) << broken;
  }
  // One warning for each of the three broken texts; the error status and the missing array before
  // them added none.
  EXPECT_EQ(warnings(), 3);  // an error here would fail the test as undeclared

  // Over 4 MiB: refused unread, entries and rows as they were.
  Fetch({Entry("kept", 1)});
  std::string huge = AnswerOf({Entry("huge", 9)});
  // The padding goes in just before the closing brace, so the text stays valid JSON. With
  // kMaxCatalogueBytes filler characters plus the entry it is over the limit, and size is the one
  // reason left to refuse it.
  huge.insert(huge.size() - 1, ",\"pad\":\"" + std::string(FrontEndMenu::kMaxCatalogueBytes, 'x') + "\"");
  Fetch(LoopbackHttpServer::Answer(200, huge));
  // Unlike broken text, an oversized answer does not even empty the entries.
  EXPECT_EQ(menu->CatalogueEntries.size(), 1u);
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(warnings(), 4);
}

TEST_F(FrontEndMenuCatalogueTest, NoConnectionShowsTheNoticeOnceAndALaterAnswerRearmsIt) {
  Fetch({Entry("kept", 1)});
  // Thumbnail answers also rearm the notice, so one arriving late could clear the flag during the
  // simulated outage and make the dialog open twice.
  Settle();
  GameServerAddress::SetBase("");  // every request goes unanswered: code 0
  Fetch({Entry("new", 2)});
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
  EXPECT_TRUE(MessageDialog::Instance()->IsOpen());
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"kept"}));
  // The dialog is closed by hand, so that finding it closed after the next failed fetch shows it
  // was not opened again.
  MessageDialog::Instance()->OnFirstButton();
  StepFrames(3);
  Fetch({Entry("new", 2)});
  EXPECT_FALSE(MessageDialog::Instance()->IsOpen());  // shown once per outage

  GameServerAddress::SetBase(server.Url(""));
  Fetch(LoopbackHttpServer::Answer(404));
  // A 404 is not a usable catalogue, but it proves the server can be reached. That clears the
  // flag, and the next outage may show the notice again.
  EXPECT_FALSE(ConnectionLostNotice::GetInstance().Shown);
}

TEST_F(FrontEndMenuCatalogueTest, EachLogInFetchesAgainAndReplacesTheRowsOnlyWhileOnline) {
  Reply(LoopbackHttpServer::Answer(200, AnswerOf({Entry("first", 1)})));
  BackendSession::LoggedIn().Raise();
  // The event starts the fetch itself and gives no handle, so the test waits on the number of
  // rows. The answers hold one and then two entries, so old rows cannot satisfy the second wait.
  ASSERT_TRUE(StepWhileTransferring(harness(), [this] { return menu->OrderNumberRows.size() == 1; }));
  Reply(LoopbackHttpServer::Answer(200, AnswerOf({Entry("second", 1), Entry("third", 2)})));
  BackendSession::LoggedIn().Raise();
  ASSERT_TRUE(StepWhileTransferring(harness(), [this] { return menu->OrderNumberRows.size() == 2; }));
  StepFrames(1);
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"third", "second"}));
  EXPECT_EQ(catalogueBodies.size(), 2u);

  backend.onlineFeatures = false;
  menu->FetchCatalogue();
  StepFrames(5);
  // With online features off, even a direct call sends no request, so the count stays at the two
  // log-ins.
  EXPECT_EQ(catalogueBodies.size(), 2u);
}

TEST_F(FrontEndMenuCatalogueTest, AStoredViewTwoComesBackOnceTheCatalogueIsThere) {
  settings->Settings.SetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, 2);
  // View 2 needs catalogue rows, and with none loaded the menu falls back to the built-in groups
  // although 2 is stored.
  menu->StartChecks();  // no catalogue yet: view 0
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::BuiltInGroups);
  menu->ClickButton(static_cast<std::int32_t>(MenuPage::LevelListPage));
  ASSERT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  // The key is written again, so the fetch below finds a 2 whatever the fallback and the page
  // change left there.
  settings->Settings.SetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, 2);
  Fetch({Entry("a", 1)});
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::CatalogueRows);
  EXPECT_TRUE(menu->ViewContainers[2]->ActiveSelf());
  // The switch also selects the first catalogue row, so the selection is not left in a view that
  // is no longer shown.
  EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelectedGameObject(), menu->RatingRows[0].Get());
}

TEST(CatalogueRatingComparer, RulesDecideInOrderOnIntegerAverages) {
  const auto rated = [](const char* id, bool badge, std::int32_t sum, std::int32_t count, std::int32_t order = 0) {
    CatalogueEntry entry;
    entry.levelId = id;
    entry.badge = badge;
    entry.ratingSum = sum;
    entry.ratingCount = count;
    entry.orderNumber = order;
    return entry;
  };
  std::vector<CatalogueEntry> entries = {rated("five", false, 10, 2), rated("badge", true, 4, 2),
                                         rated("five-more", false, 15, 3)};
  // The badge wins with an average of only 4 / 2 = 2. The other two both average 5, from 15 / 3
  // and 10 / 2, so the larger number of ratings decides.
  std::sort(entries.begin(), entries.end(), CatalogueRatingComparer());
  EXPECT_EQ(entries[0].levelId, "badge");
  EXPECT_EQ(entries[1].levelId, "five-more");
  EXPECT_EQ(entries[2].levelId, "five");
  struct Case {
    CatalogueEntry a, b;
    int expected;
  };
  // An expected -1 puts a first, 1 puts b first and 0 is a tie. Averages use integer division: 5 /
  // 2 and 4 / 2 are both 2, and 9 / 2 equals 4 / 1. An entry with no ratings must get average 0
  // without dividing by its count.
  const Case cases[] = {
      {rated("no-ratings", false, 0, 0), rated("one", false, 1, 1), 1},  // 0 ratings: average 0
      {rated("a", false, 5, 2), rated("b", false, 4, 2), 0},             // averages 2 and 2, same count and order
      {rated("a", false, 5, 2, 3), rated("b", false, 4, 2, 1), -1},      // then the order number
      {rated("a", false, 9, 2), rated("b", false, 4, 1), -1},            // averages 4 and 4: more ratings first
      {rated("a", true, 0, 0), rated("b", true, 7, 1), 1},               // both badged: the average decides
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(CatalogueRatingComparer::Compare(cases[i].a, cases[i].b), cases[i].expected) << i;
    // Swapping the arguments must flip the sign. std::sort needs such a consistent order, and a
    // comparer that put both entries first would break it.
    EXPECT_EQ(CatalogueRatingComparer::Compare(cases[i].b, cases[i].a), -cases[i].expected) << i;
  }
  // The higher order number comes first, so 2 against 5 gives 1, meaning that the second argument
  // leads.
  EXPECT_EQ(CatalogueOrderNumberComparer::Compare(rated("a", false, 0, 0, 2), rated("b", false, 0, 0, 5)), 1);
  EXPECT_EQ(CatalogueOrderNumberComparer::Compare(rated("a", false, 0, 0, 5), rated("b", false, 0, 0, 5)), 0);
}

}  // namespace
}  // namespace gamecore::testing
