// The results screen over a tiny level with a loopback game server: the results flow by level
// kind and score, the new-best ranking chain (also offline), the finished-level statistics, the
// exits that run once, the next level through the title menu's lists, and the rating row.
#include "gamecore/hud/level_complete_screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/hud/dialog_ui.h"
#include "content/hud/results_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/data_tables.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/widgets/exclusive_quill_panel.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/menu_page.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore {
namespace {

using engine::testing::LoopbackHttpServer;

// Counts the restarts instead of reloading the level, so a case can tell one exit from two. The
// empty handle gives a caller no running coroutine.
class CountingSession : public SessionController {
 public:
  int reloads = 0;
  engine::CoroutineHandle ReloadLevel() override {
    ++reloads;
    return {};
  }
};

// The title menu with its level-list tab: the return to the title clicks that tab, which is
// counted; a start from the beginning is recorded instead of loading the level.
class FakeTitleMenu : public FrontEndMenu {
 public:
  // Goes up with each click on the level-list tab, including the one made while the menu starts,
  // which MakeTitleMenu takes off again.
  int returns = 0;
  std::vector<std::string> started;  // level ids started from their beginning
  engine::Coroutine PlayFromStartRoutine(MapLayoutRecord layout) override {
    started.push_back(layout.levelId);
    co_return;
  }
};

// A title menu that has started and is then switched off, as while a level runs; its level-list
// tab counts the returns.
template <class StepFrame>
FakeTitleMenu* MakeTitleMenu(const StepFrame& step) {
  DataTables::Reset();  // the menu's start loads them
  auto* menu = engine::GameObject::Create("Title")->AddComponent<FakeTitleMenu>();
  // A child of the menu, so the tab and the callback holding the menu pointer go away together
  // with it.
  engine::GameObject* tabObject = engine::GameObject::Create("Level List Tab", &menu->GetGameObject());
  auto* tab = tabObject->AddComponent<ExclusiveQuillPanel>();
  tab->TabButton = tabObject->AddComponent<engine::ui::Button>();
  // The page is what marks this tab as the level list, the one that a return to the title clicks.
  tab->Page = MenuPage::LevelListPage;
  tab->TabButton->OnClick().Add(engine::Delegate<void()>::Lambda([menu] { ++menu->returns; }));
  menu->MenuTabs.push_back(tab);
  // Runs the menu's start while it is still active. The tab has to be in MenuTabs by now, and the
  // counter can be cleared only afterwards.
  step();
  menu->returns = 0;  // the start opened the level list without an account
  menu->GetGameObject().SetActive(false);
  return menu;
}

// The game server's answers: the own row's rank per fetch in turn (none: an empty list), the
// rating grade, and whether it answers at all.
struct ServerScript {
  // The first fetch gives the rank before the new score is submitted, the second the rank after
  // it: 12, then 7.
  std::vector<int> ranks = {12, 7};
  std::string ratingAnswer = R"({"grade":2})";
  // Applies to fetching and to voting alike, because Answer matches both by the same path prefix.
  int ratingStatus = 200;
};

class LevelCompleteScreenTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Set before the services are created, so that none of them can start with another address.
    GameServerAddress::SetBase(server.Url(""));
    PlatformServices::Register(&backend);
    auto* services = engine::GameObject::Create("services");
    content::BuildMessageDialog(services);
    services->AddComponent<ThreadDispatcher>();
    progress = services->AddComponent<ProgressStore>();
    services->AddComponent<AccountService>();
    leaderboard = services->AddComponent<LeaderboardService>();
    levels = services->AddComponent<LevelStore>();
    services->AddComponent<AchievementManager>();
    services->AddComponent<GameManager>();
    services->AddComponent<CoroutineRunner>();
    // Lets the services start before their data is replaced below.
    StepFrames(1);
    // The store needs its slots, and a record in the current one, before SetLevel can write a
    // level id through GetCurrent.
    levels->records.resize(LevelStore::kSlotCount);
    levels->records[0] = LevelRecord{};
    levels->currentIndex = 0;
    BackendSession::GetInstance().PlayFabId = "pf-1";
    session = engine::GameObject::Create("session")->AddComponent<CountingSession>();
    hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
    server.SetHandler([this](const LoopbackHttpServer::Request& request) { return Answer(request); });
  }
  void TearDown() override {
    // The registry was given the address of a fixture member, so it is cleared while that member
    // still exists.
    PlatformServices::Reset();
    InputTest::TearDown();
  }

  LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request) {
    // Requests are answered outside the test body's own flow, so the fetch counter and the script
    // are read under the lock that SetUp_Case also takes.
    std::lock_guard lock(scriptMutex);
    if (request.path == "/results/fetch") {
      nlohmann::json rows = nlohmann::json::array();
      // Once the ranks are used up the list of rows stays empty, which stands for a player without
      // an entry.
      if (fetches < script.ranks.size()) {
        rows.push_back({{"rank", script.ranks[fetches]}, {"userId", "me"}, {"score", 1}, {"own", true}});
      }
      ++fetches;
      return LoopbackHttpServer::Answer(200, nlohmann::json{{"rows", rows}}.dump());
    }
    if (request.path.starts_with("/ratings/")) return LoopbackHttpServer::Answer(script.ratingStatus, script.ratingAnswer);
    // Everything else, the score submission included, succeeds with an empty object.
    return LoopbackHttpServer::Answer(200, "{}");
  }

  void SetLevel(const std::string& id, std::int32_t best, std::int32_t total) {
    levels->GetCurrent()->layout.levelId = id;
    // A best of 0 stores no record at all, so the level counts as never finished before.
    if (best > 0) progress->Data.bestResults[{id, 0}] = BestResult{best, true};
    ScoreLedger::Instance().Total = total;
  }

  // The screen enabled as the results scene does it, then frames until the server is quiet.
  LevelCompleteScreen* Open() {
    screen = content::BuildResultsScreen(nullptr, true);
    screen->GetGameObject().SetActive(true);
    Settle();
    return screen;
  }
  void Settle() {
    std::size_t seen = server.RequestCount();
    int quiet = 0;
    // Quiet for longer than the retry delay of a request without an answer.
    EXPECT_TRUE(gamecore::testing::StepWhileTransferring(
        harness(),
        [&] {
          const std::size_t now = server.RequestCount();
          // One new request sets the count back to zero, so a chain in which each answer triggers
          // the next request is followed to its end. It takes 121 steps in a row without a request
          // to finish.
          quiet = now == seen ? quiet + 1 : 0;
          seen = now;
          return quiet > 120;
        },
        0.05));
  }
  // The requests since the case began.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    const auto requests = server.Requests();
    // The server's log is not emptied between cases, so the requests of earlier ones are skipped
    // by index.
    for (std::size_t i = firstRequest; i < requests.size(); ++i) paths.push_back(requests[i].path);
    return paths;
  }
  // A fresh case on the same services: no screen, no progress, no calls, gameplay on top.
  void SetUp_Case(const std::string& id, std::int32_t best, std::int32_t total) {
    // Replaced as a whole, since a best result or finished level from the previous case would
    // change which path the screen takes.
    progress->Data = ProgressData{};
    // An achievement still marked as unlocked would not be reported to the backend again, and the
    // call counts would be wrong.
    for (auto& entry : AchievementManager::Instance()->AchievementEntries) entry.Unlocked = false;
    backend.calls.clear();
    firstRequest = server.RequestCount();
    {
      std::lock_guard lock(scriptMutex);
      // Starts the ranks over, so that each case gets 12 first and 7 second.
      fetches = 0;
    }
    // The previous screen switched the HUD off, and the cases check that the new one does so
    // again.
    hud->GetGameObject().SetActive(true);
    // Taken before the screen opens, so TearDown_Case can check that destroying the screen gives
    // back the input context it pushed.
    contextBefore = InputContextStack::GetCurrent();
    SetLevel(id, best, total);
  }
  void TearDown_Case() {
    engine::Runtime::Current().Destroy(&screen->GetGameObject());
    screen = nullptr;
    StepFrames(1);
    EXPECT_EQ(InputContextStack::GetCurrent(), contextBefore);
  }
  int Calls(const std::string& call) const { return backend.CallCount(call); }
  static bool On(const engine::Ref<engine::ui::Text>& text) { return text->Enabled(); }
  std::string Sprite(int i) const { return screen->ratingImages[static_cast<std::size_t>(i)]->GetSprite()->Name(); }

  LoopbackHttpServer server;
  std::mutex scriptMutex;
  ServerScript script;
  std::size_t fetches = 0;
  std::size_t firstRequest = 0;
  std::int32_t contextBefore = 0;
  gamecore::testing::FakePlatformBackend backend;
  ProgressStore* progress = nullptr;
  LeaderboardService* leaderboard = nullptr;
  LevelStore* levels = nullptr;
  CountingSession* session = nullptr;
  GameHud* hud = nullptr;
  LevelCompleteScreen* screen = nullptr;
};

TEST_F(LevelCompleteScreenTest, ResultsFlowByLevelKindAndScore) {
  struct Ids {
    std::string id;
    bool community, catalogue;
  };
  // An id counts as a community level when it has neither a category prefix nor the tutorial one.
  // The soft hyphen is invisible but breaks the prefix match, so the last id is a community level.
  // Its escape ends before the "t" because that is no hex digit; a letter from a to f there would
  // be swallowed.
  const Ids ids[] = {{"tw-a-1", false, true},
                     {"user-level", true, false},
                     {"tutorial-3", false, false},
                     {"\xC2\xADtw-a-1", true, false}};  // a soft hyphen before a category prefix
  struct Scores {
    int best, total;
  };
  // In order: no score at all, a first result, a tie and a worse result. Only the second is a new
  // best.
  const Scores scores[] = {{0, 0}, {0, 50}, {50, 50}, {100, 50}};
  for (const Ids& level : ids) {
    for (const Scores& s : scores) {
      SCOPED_TRACE(level.id + " " + std::to_string(s.best) + "/" + std::to_string(s.total));
      SetUp_Case(level.id, s.best, s.total);
      Open();
      const bool newBest = s.total > s.best;
      EXPECT_EQ(On(screen->newRecordLabel), newBest);
      EXPECT_EQ(screen->scoreText->GetText(), std::to_string(s.total));
      const std::vector<std::string> paths = Paths();
      const auto count = [&paths](const char* p) { return std::count(paths.begin(), paths.end(), std::string(p)); };
      // A new best asks for the rank before and after submitting; any other result asks for none.
      EXPECT_EQ(count("/results/fetch"), newBest ? 2 : 0);
      // The score is submitted even when it is no new best.
      EXPECT_EQ(count("/results/submit"), 1);
      EXPECT_EQ(count("/ratings/fetch"), level.community ? 1 : 0);
      EXPECT_EQ(On(screen->ratingLabel), level.community);
      EXPECT_EQ(screen->ratingImages[0]->Enabled(), level.community);
      EXPECT_EQ(Calls("UnlockAchievement:1"), level.community ? 1 : 0);
      EXPECT_EQ(Calls("SetStat:levels_finished=1"), level.catalogue ? 1 : 0);
      EXPECT_EQ(progress->Data.otherLevels.size(), level.catalogue ? 1u : 0u);
      EXPECT_EQ(On(screen->previousRankText), newBest);
      EXPECT_EQ(screen->rankChangeMarker->ActiveSelf(), newBest);
      if (newBest) {
        EXPECT_EQ(screen->previousRankText->GetText(), "12");
        EXPECT_EQ(screen->newRankText->GetText(), "7");
      }
      // The stored best never drops: 50 after a best of 100 leaves 100.
      EXPECT_EQ(leaderboard->GetBestEntry(level.id), std::max(s.best, s.total));
      EXPECT_FALSE(hud->GetGameObject().ActiveSelf());
      EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::LevelComplete);
      TearDown_Case();
    }
  }
}

TEST_F(LevelCompleteScreenTest, ANewBestOfflineIsStillSubmittedAndStoredOnce) {
  // Nothing listens on this port, so every request fails without an answer.
  GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()));
  SetUp_Case("tw-a-1", 10, 40);
  Open();
  EXPECT_FALSE(On(screen->previousRankText));
  EXPECT_FALSE(screen->rankChangeMarker->ActiveSelf());
  // The local best is raised although the server never received the score.
  EXPECT_EQ(leaderboard->GetBestEntry("tw-a-1"), 40);
  // The finished level was saved too: a quit from the results keeps it.
  EXPECT_EQ(progress->Data.otherLevels, std::vector<std::string>{"tw-a-1"});
  // Empties the data in memory, so what Load brings back can only come from the saved copy.
  progress->Data = ProgressData{};
  progress->Load();
  EXPECT_EQ(progress->Data.otherLevels, std::vector<std::string>{"tw-a-1"});
  EXPECT_EQ(leaderboard->GetBestEntry("tw-a-1"), 40);
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
}

TEST_F(LevelCompleteScreenTest, ACatalogueLevelCountsOnceAndTheEighteenthUnlocksItsAchievement) {
  // A score of 0 against a best of 100 keeps the rank fetches out of this case.
  SetUp_Case("tw-b-1", 100, 0);
  Open();
  TearDown_Case();
  backend.calls.clear();
  // Finishes the same level again without SetUp_Case, which would wipe the progress that this step
  // depends on.
  screen = content::BuildResultsScreen();
  Settle();
  EXPECT_EQ(progress->Data.otherLevels, std::vector<std::string>{"tw-b-1"});
  // The statistic is sent on the second finish too, but with an unchanged value, because the level
  // is already in the list.
  EXPECT_EQ(Calls("SetStat:levels_finished=1"), 1);
  EXPECT_EQ(Calls("SetStat:levels_finished_b=1"), 1);
  TearDown_Case();

  // With "tw-b-1" from above this makes 17 finished levels, so the one finished next is the
  // eighteenth.
  for (int i = 0; i < 16; ++i) progress->Data.otherLevels.push_back("tw-c-" + std::to_string(i));
  backend.calls.clear();
  // Only the id is changed, because SetUp_Case would empty the list just filled.
  levels->GetCurrent()->layout.levelId = "tw-a-9";
  screen = content::BuildResultsScreen();
  Settle();
  EXPECT_EQ(Calls("SetStat:levels_finished=18"), 1);
  EXPECT_EQ(Calls("UnlockAchievement:7"), 1);
  EXPECT_EQ(Calls("UnlockAchievement:12"), 1);  // sixteen of the third category
  EXPECT_EQ(Calls("UnlockAchievement:10"), 0);
}

TEST_F(LevelCompleteScreenTest, TwoExitsInOneFrameOrInTwoFramesRunOnce) {
  SetUp_Case("tw-a-1", 100, 0);
  Open();
  // Enter and a click on restart in the same frame.
  Key(engine::Key::Enter, true);
  // Called before the frame that handles the Enter key, so both exits compete within one frame and
  // only one reload may result.
  screen->Restart();
  Frame();
  Key(engine::Key::Enter, false);
  Frame();
  EXPECT_EQ(session->reloads, 1);
  StepFrames(5);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(core_names::kResultsScene).IsLoaded());
}

TEST_F(LevelCompleteScreenTest, EscapeInTwoFramesReturnsToTheTitleOnce) {
  FakeTitleMenu* menu = MakeTitleMenu([this] { StepFrames(1); });
  SetUp_Case("tw-a-1", 100, 0);
  Open();
  // The second press arrives when the first exit is already under way, so it must not click the
  // tab again.
  for (int i = 0; i < 2; ++i) {
    Key(engine::Key::Escape, true);
    Frame();
    Key(engine::Key::Escape, false);
    Frame();
  }
  // C and the title button after the first exit do nothing either.
  screen->BackToTitle();
  screen->NextLevel();
  StepFrames(5);
  EXPECT_EQ(menu->returns, 1);
  EXPECT_TRUE(menu->started.empty());
  EXPECT_EQ(session->reloads, 0);
}

// The title menu's three lists, each of level ids.
template <class StepFrame>
FakeTitleMenu* MakeMenu(const StepFrame& step, const std::vector<std::vector<std::string>>& lists) {
  // The menu comes back started, switched off and with its counter at zero; the level buttons are
  // added only afterwards.
  FakeTitleMenu* menu = MakeTitleMenu(step);
  // The lists fill these groups in order, so lists[0] becomes GroupB. Each group has six slots, so
  // a list may hold at most six ids; unused slots stay empty.
  std::array<engine::Ref<LevelButton>, 6>* targets[3] = {&menu->GroupB, &menu->GroupC, &menu->GroupD};
  for (std::size_t k = 0; k < 3; ++k) {
    for (std::size_t i = 0; i < lists[k].size(); ++i) {
      auto* button = engine::GameObject::Create(lists[k][i], &menu->GetGameObject())->AddComponent<LevelButton>();
      MapLayoutRecord layout;
      layout.levelId = lists[k][i];
      button->SetLayout(layout);
      (*targets[k])[i] = button;
    }
  }
  return menu;
}

TEST_F(LevelCompleteScreenTest, TheNextLevelFollowsTheTitleMenusLists) {
  struct Case {
    std::vector<std::vector<std::string>> lists;
    std::string current, next;
  };
  // The search goes through the lists in order and stops at the first match. After the last entry
  // of a list comes the first of the next, so "a2" leads to "b1". An empty next list ends the
  // chain instead of being skipped: "a1" with an empty second list has no successor even though
  // "c1" exists. An unknown id has none either.
  const Case cases[] = {
      {{{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "a2", "b1"},
      {{{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "b2", "b3"},
      {{{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "b3", "c1"},
      {{{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "c1", ""},
      {{{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "user-level", ""},
      {{{"a1", "x"}, {"x", "b2"}, {"c1"}}, "x", "x"},  // found in list 1 first: its last, so list 2's first
      {{{"x", "a2"}, {"b1", "x", "b3"}, {}}, "x", "a2"},
      {{{"a1"}, {}, {"c1"}}, "a1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    FakeTitleMenu* menu = MakeMenu([this] { StepFrames(1); }, c.lists);
    StepFrames(1);
    SetUp_Case(c.current, 100, 0);
    Open();
    EXPECT_EQ(screen->FindNextLevel().levelId, c.next);
    EXPECT_EQ(screen->nextLevelGroup->ActiveSelf(), !c.next.empty());
    // C starts the next level if there is one and otherwise returns to the title, so each row
    // raises exactly one of the two records checked below.
    Key(engine::Key::C, true);
    Frame();
    Key(engine::Key::C, false);
    StepFrames(5);
    EXPECT_EQ(menu->started, c.next.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.next});
    EXPECT_EQ(menu->returns, c.next.empty() ? 0 : 1);
    if (c.next.empty()) {
      TearDown_Case();
    } else {
      screen = nullptr;
    }
    // Each row builds its own menu, so the old one has to be gone before the next lookup.
    engine::Runtime::Current().Destroy(&menu->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(LevelCompleteScreenTest, TheRatingRowMarksTheFetchedAndTheVotedGrade) {
  SetUp_Case("user-level", 100, 0);
  Open();
  // The images run from the highest grade down: image i stands for grade 3 - i. The scripted grade
  // 2 therefore marks image 1.
  EXPECT_EQ(Sprite(0), "results/grade3");
  EXPECT_EQ(Sprite(1), "results/grade2_selected");
  EXPECT_EQ(Sprite(2), "results/grade1");
  // The server still answers with grade 2, yet the mark moves to 3: after a vote it follows the
  // grade voted for, not the answer's body.
  screen->Vote(3);
  Settle();
  EXPECT_EQ(Sprite(0), "results/grade3_selected");
  EXPECT_EQ(Sprite(1), "results/grade2");
  const auto requests = server.Requests();
  // Settle has waited for the vote, which makes it the last request in the log.
  const nlohmann::json vote = nlohmann::json::parse(requests.back().body);
  EXPECT_EQ(vote["levelId"], "user-level");
  EXPECT_EQ(vote["playFabId"], "pf-1");
  EXPECT_EQ(vote["grade"], 3);

  // A 500 answer changes nothing; a 200 answer that is no grade record is a warning.
  script.ratingStatus = 500;
  // The mark moves only when the vote is accepted, so it stays on grade 3 and not on 1.
  screen->Vote(1);
  Settle();
  EXPECT_EQ(Sprite(0), "results/grade3_selected");
  script.ratingStatus = 200;
  script.ratingAnswer = "oops";
  // Announced before the routine runs, since the warning is logged while the answer is read.
  ExpectLog(engine::LogType::Warning, "LevelCompleteScreen: the rating answer is not readable");
  // Opening the screen already made its one fetch, so the routine is started directly to get
  // another.
  screen->StartCoroutine(LevelRatingFetchRoutine(screen, "user-level"));
  Settle();
  EXPECT_EQ(Sprite(0), "results/grade3_selected");
}

TEST_F(LevelCompleteScreenTest, ALevelIdWithQuotesArrivesIntactAndNoPlayFabIdIsStillSent) {
  // With no id the field is still sent, as an empty string rather than left out.
  BackendSession::GetInstance().PlayFabId.reset();
  // The quotes would break a JSON body joined by hand, and the {0} would be replaced if the id
  // passed through a format string.
  const std::string id = "user \"quoted\" {0} level";
  SetUp_Case(id, 100, 0);
  Open();
  const auto requests = server.Requests();
  const auto rating = std::find_if(requests.begin(), requests.end(),
                                   [](const auto& r) { return r.path == "/ratings/fetch"; });
  ASSERT_NE(rating, requests.end());
  const nlohmann::json body = nlohmann::json::parse(rating->body);
  EXPECT_EQ(body["levelId"], id);
  EXPECT_EQ(body["playFabId"], "");
}

TEST_F(LevelCompleteScreenTest, ASilentServerShowsTheConnectionMessageOnce) {
  GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()));
  SetUp_Case("user-level", 100, 0);
  Open();
  // A second failed request after the rating fetch made on opening.
  screen->Vote(2);
  Settle();
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
  // Neither the fetch nor the vote got an answer, so grade 2 stays unmarked.
  EXPECT_EQ(Sprite(1), "results/grade2");
  EXPECT_TRUE(MessageDialog::Instance()->IsOpen());
}

}  // namespace
}  // namespace gamecore
