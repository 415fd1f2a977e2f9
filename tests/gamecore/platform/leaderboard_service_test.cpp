// Results: the best score kept locally, submits, the fetched list with the own row, hidden
// names and how a fetched row fills a result entry.
#include "gamecore/platform/leaderboard_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/text_styling.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/gamecore/platform/steam_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore {
namespace {

using engine::testing::LoopbackHttpServer;
namespace names = online_names;

// Builds one row with all the members a fetched row has. An empty key becomes "key-" plus the
// user, so rows of different users get different keys; pass a key to hide a row through
// markedLevels. nlohmann::json sorts members by name, so the parser cannot rely on the order
// written here.
std::string Row(int rank, const std::string& user, int score, bool own, const std::string& key = "") {
  nlohmann::json r = {{"rank", rank},  {"userId", user}, {"score", score}, {"own", own},
                      {"platform", 2}, {"m5", 0},        {"m6", 0},        {"extraA", 7},
                      {"secondUserId", ""}, {"m9", 0},   {"m10", 0},       {"extraB", 9},
                      {"userKey", key.empty() ? "key-" + user : key}, {"secondKey", ""}};
  return r.dump();
}

// Wraps finished row texts into the server's answer; the comma goes before each row but the first,
// so no rows give a valid empty array.
std::string Answer(const std::vector<std::string>& rows) {
  std::string text = "{\"rows\":[";
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
  return text + "]}";
}

class LeaderboardServiceTest : public engine::testing::RuntimeTest {
 protected:
  // The base address and the backend are set before the components exist. The frame at the end
  // matters for SetBest: it writes into the loaded progress, so a test must not set a best before
  // the store has loaded.
  void SetUp() override {
    RuntimeTest::SetUp();
    GameServerAddress::SetBase(server.Url(""));
    PlatformServices::Register(&backend);
    auto* services = engine::GameObject::Create("services");
    content::BuildMessageDialog(services);
    store = services->AddComponent<ProgressStore>();
    account = services->AddComponent<AccountService>();
    service = services->AddComponent<LeaderboardService>();
    levels = services->AddComponent<LevelStore>();
    StepFrames(1);  // the stores load (a fresh progress file starts empty)
  }
  // PlatformServices holds a pointer to the backend, a member of this fixture, so it has to let go
  // before the fixture is destroyed.
  void TearDown() override {
    PlatformServices::Reset();
    RuntimeTest::TearDown();
    steam::Environment::Reset();
  }
  // Queues one answer, runs a fetch to its end and returns the list given to the callback. An
  // empty result can mean an empty list or no callback at all; tests that need to tell them apart
  // look at LastEntries.
  std::vector<TWSharedValue> Fetch(const std::string& answer, int status = 200) {
    server.QueueReplies({LoopbackHttpServer::Answer(status, answer)});
    // The callback shares ownership of the result, so it stays valid even if it is called after
    // this function has returned.
    auto got = std::make_shared<std::optional<std::vector<TWSharedValue>>>();
    auto done = std::make_shared<bool>(false);
    auto running = service->StartCoroutine(service->FetchEntries(
        "lvl", 3, [got](const std::vector<TWSharedValue>& list) { *got = list; }));
    EXPECT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
    return got->value_or(std::vector<TWSharedValue>{});
  }
  // The best is stored per level and a second number, here 0, the same entry that GetBestEntry and
  // the fetch are checked against for "lvl".
  void SetBest(int best) { store->Data.bestResults[{"lvl", 0}] = BestResult{best, true}; }

  LoopbackHttpServer server;
  testing::FakePlatformBackend backend;
  ProgressStore* store = nullptr;
  LevelStore* levels = nullptr;
  AccountService* account = nullptr;
  LeaderboardService* service = nullptr;
};

// No fetched row is marked as own, so the fetch adds one from the local best. With 50 against 100,
// 50, 50 and 10 it goes ahead of its equals, at index 1, and shares their rank 2.
TEST_F(LeaderboardServiceTest, AnInsertedOwnRowTakesItsPlaceAndRank) {
  SetBest(50);
  const auto list = Fetch(Answer({Row(1, "a", 100, false), Row(2, "b", 50, false), Row(2, "c", 50, false),
                                  Row(4, "d", 10, false)}));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[1].Flag);
  EXPECT_EQ(list[1].Value, 50);
  EXPECT_EQ(list[1].Number, 2);
  // The inserted row has kind 1, while the fetched rows carry the 2 that Row writes, so the two
  // can be told apart.
  EXPECT_EQ(list[1].Kind, 1);
  EXPECT_EQ(list[2].Number, 2);
  EXPECT_EQ(list[3].Number, 2);
  // The row with 10 points had rank 4; the inserted row above it pushes it down to 5, while the
  // tied rows keep 2.
  EXPECT_EQ(list[4].Number, 5);
  EXPECT_EQ(service->GetOwnRank(), 2);
  EXPECT_EQ(service->GetOwnScore(), 50);
  // The request carried its arguments in order.
  const auto body = nlohmann::ordered_json::parse(server.Requests().at(0).body);
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  // The names were read through ordered_json, which keeps the order of the text; plain
  // nlohmann::json would sort them and hide a changed order.
  EXPECT_EQ(keys, (std::vector<std::string>{"identity", "levelId", "variant", "kind", "page", "playFabId", "extra"}));
}

TEST_F(LeaderboardServiceTest, OwnRowPlacesAtTheEndAndNoneWithoutABest) {
  // 5 is below both fetched scores, so the own row goes last and takes rank 3.
  SetBest(5);
  auto list = Fetch(Answer({Row(1, "a", 100, false), Row(2, "b", 50, false)}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].Number, 3);
  // A best of 0 counts as no result, so nothing is inserted.
  SetBest(0);
  list = Fetch(Answer({Row(1, "a", 100, false)}));
  EXPECT_EQ(list.size(), 1u);
  SetBest(7);
  // A body that holds no rows but comes with status 200 counts as an empty list. The callback
  // still runs, and the own row stands alone at rank 1.
  list = Fetch("no rows here");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Number, 1);
}

// The fetch compares the own row with the stored best and keeps the larger: 60 leaves 80 in place,
// 90 replaces it.
TEST_F(LeaderboardServiceTest, ALowerOwnRowKeepsTheBestAHigherOneRaisesIt) {
  SetBest(80);
  Fetch(Answer({Row(1, "me", 60, true)}));
  EXPECT_EQ(service->GetBestEntry("lvl"), 80);
  Fetch(Answer({Row(1, "me", 90, true)}));
  EXPECT_EQ(service->GetBestEntry("lvl"), 90);
}

TEST_F(LeaderboardServiceTest, OnlineFeaturesOffAndHiddenUsersShowThePlaceholder) {
  backend.onlineFeatures = false;
  // Despite its name the list is matched against the userKey of the rows, here the own row's
  // "key-own".
  store->Data.markedLevels = {"key-own"};
  const auto list = Fetch(Answer({Row(1, "other", 100, false), Row(2, "me", 50, true, "key-own")}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].DisplayPlayerId, TextStyling::NamePlaceholder);
  // Hiding changes only the display text; the real id stays in PlayerId for later use.
  EXPECT_EQ(list[0].PlayerId, "other");
  EXPECT_EQ(list[1].DisplayPlayerId, TextStyling::NamePlaceholder);  // own, but on the list

  backend.onlineFeatures = true;
  store->Data.markedLevels.clear();
  Fetch(Answer({Row(1, "other", 100, false, "k1")}));
  store->Data.markedLevels = {"k1"};
  // Applies the marks to the list already fetched, without a new request.
  service->ApplyBlockedNames();
  EXPECT_EQ(service->LastEntries->at(0).DisplayPlayerId, TextStyling::NamePlaceholder);
  store->Data.markedLevels.clear();
  service->ApplyBlockedNames();
  // Clearing the marks does not bring the name back: ApplyBlockedNames only hides, and the row
  // keeps the placeholder.
  EXPECT_EQ(service->LastEntries->at(0).DisplayPlayerId, TextStyling::NamePlaceholder);
}

TEST_F(LeaderboardServiceTest, AFailedFetchKeepsTheListAndDoesNotCallBack) {
  Fetch(Answer({Row(1, "a", 100, false)}));
  ASSERT_TRUE(service->LastEntries);
  // The server did answer, but with an error status. The empty list here means the callback never
  // ran, and LastEntries still holds the one row of the first fetch.
  const auto list = Fetch("", 500);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(service->LastEntries->size(), 1u);
}

// The local best is updated before anything is sent and only ever rises, so 40 is kept without a
// sign-in and the later 30 is ignored. The callback runs in every case, either at once or after
// the request.
TEST_F(LeaderboardServiceTest, SubmitKeepsTheBestAndSendsOnlyWhenSignedIn) {
  int called = 0;
  service->SubmitDefault("lvl", 40, [&called] { ++called; });
  EXPECT_EQ(called, 1);  // nobody signed in: nothing sent, called at once
  EXPECT_EQ(service->GetBestEntry("lvl"), 40);
  service->SubmitDefault("lvl", 30, nullptr);
  EXPECT_EQ(service->GetBestEntry("lvl"), 40);

  // A PlayFabId is what makes the session count as signed in, so from here on only the layout flag
  // can hold a submit back.
  BackendSession::GetInstance().PlayFabId = "P1";
  levels->records[0]->layout.thumbnailKeyEnabled = true;
  service->Submit("lvl", 3, "x", 45, [&called] { ++called; });
  EXPECT_EQ(called, 2);  // the layout flag holds the submit back
  levels->records[0]->layout.thumbnailKeyEnabled = false;

  service->Submit("lvl", 3, "a\"}\n", 50, [&called] { ++called; });
  // The count has not moved yet: a submit that is really sent calls back only after the transfer,
  // which the next line waits for.
  EXPECT_EQ(called, 2);
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [&called] { return called == 3; }));
  // The first request the server ever saw is the one with 50, which proves that the submits of 40,
  // 30 and 45 were never sent.
  const auto body = nlohmann::json::parse(server.Requests().at(0).body);
  EXPECT_EQ(body["extraText"], "a\"}\n");
  EXPECT_EQ(body["score"], 50);
  EXPECT_EQ(service->GetBestEntry("lvl"), 50);
}

TEST_F(LeaderboardServiceTest, ASubmitGoesToTheLevelsSteamLeaderboardEvenWhenTheServerRefuses) {
  testing::StartSteam(harness(), {"lvl"});
  BackendSession::GetInstance().PlayFabId = "P1";
  // The refusal concerns only the game server. The callback must still come and the Steam score
  // must still be stored, so neither may depend on this status.
  server.QueueReplies({LoopbackHttpServer::Answer(500)});
  bool done = false;
  service->SubmitDefault("lvl", 70, [&done] { done = true; });
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [&done] { return done; }));
  // The Steam upload is not finished when the callback runs; it needs some more frames.
  StepFrames(3);
  EXPECT_EQ(steam::Environment::LastClient()->GetLeaderboardScore("lvl", testing::kTestSteamId), 70);
}

TEST_F(LeaderboardServiceTest, TheFetchCallsBackOnceTheNamesOfItsRowsAreResolved) {
  backend.supportsUserNames = true;
  // The backend holds the name answer until AnswerHeld, which makes the gap between the finished
  // request and the callback visible.
  backend.answerAtOnce = false;
  nlohmann::json second = nlohmann::json::parse(Row(2, "b", 50, false));
  // Gives one row a second user, since Row always writes an empty one.
  second["secondUserId"] = "b2";
  server.QueueReplies({LoopbackHttpServer::Answer(200, Answer({Row(1, "a", 100, false), second.dump()}))});
  std::optional<std::size_t> got;
  auto running = service->StartCoroutine(
      service->FetchEntries("lvl", -1, [&got](const std::vector<TWSharedValue>& list) { got = list.size(); }));
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
  EXPECT_FALSE(got);
  // All names go out in one call, in row order with the second user after the first. The empty
  // second user of row "a" is skipped.
  EXPECT_EQ(backend.CallCount("ResolveUserNames:a;b;b2;"), 1);
  // The coroutine has already ended; answering the held request is what finally runs the callback.
  EXPECT_EQ(backend.AnswerHeld(), 1);
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(PlatformServices::ResolveUserName("b2", nullptr), "b2");
}

// Gives the members distinct values where it can, so a swap of two fields in ParseRows shows up.
TEST(LeaderboardServiceRows, AFetchedRowLandsInTheRecordFields) {
  nlohmann::json r = {{"rank", 4},          {"userId", "u\\/1"}, {"score", 1200},  {"own", true},
                      {"platform", 32},     {"m5", 0},            {"m6", 0},       {"extraA", 7},
                      {"secondUserId", "e"}, {"m9", 0},           {"m10", 0},      {"extraB", -9},
                      {"userKey", "k1"},    {"secondKey", "k2"}};
  const auto rows = LeaderboardService::ParseRows("{\"rows\":[" + r.dump() + "]}");
  ASSERT_EQ(rows.size(), 1u);
  const TWSharedValue& e = rows[0];
  EXPECT_EQ(e.Number, 4);
  // The id passes through UnescapeText on top of the JSON parsing, because the parsed text still
  // contains the backslash before the slash.
  EXPECT_EQ(e.PlayerId, TextStyling::UnescapeText("u\\/1"));
  EXPECT_EQ(e.DisplayPlayerId, e.PlayerId);
  EXPECT_EQ(e.EntryText, std::optional<std::string>("e"));
  // Both display texts start as copies of the real ones; hiding names replaces them later.
  EXPECT_EQ(e.DisplayText, e.EntryText);
  EXPECT_EQ(e.Value, 1200);
  EXPECT_TRUE(e.Flag);
  EXPECT_EQ(e.Kind, 32);
  EXPECT_FALSE(e.ExtraText1.has_value());
  EXPECT_EQ(e.ExtraWide1, 0);
  EXPECT_EQ(e.ExtraNumber1, 7);
  EXPECT_FALSE(e.ExtraText2.has_value());
  EXPECT_EQ(e.ExtraWide2, 0);
  EXPECT_EQ(e.ExtraNumber2, -9);
  EXPECT_EQ(e.Key1, std::optional<std::string>("k1"));
  EXPECT_EQ(e.Key2, std::optional<std::string>("k2"));
}

}  // namespace
}  // namespace gamecore
