// The online services against the game server itself: registration, the custom id, the
// back-end log-in and its follow-ups, results, play time, and the quiet sign-in by token after a
// restart until the token is revoked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/settings_file.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/session_reporter.h"
#include "sdk/playfab/playfab.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/gamecore/platform/steam_test_support.h"
#include "tools/game_server/game_server.h"
#include "tools/game_server/game_server_store.h"

namespace gamecore {
namespace {

// Runs the account, leaderboard and play time services over real HTTP against a GameServer in the
// same process, with a database file in the test's data folder. StartServer and BuildServices are
// separate so that either side can be replaced while the files stay: Restart rebuilds only the
// game's side, as a new start of the game would. Run waits for one routine of the account service,
// while work that follows it is awaited by a condition or by Settle. BackendSession and the
// PlayFab service are static state and have to be reset between tests.
class AccountServiceWithServerTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    db = harness().DataFolder().string() + "/server.db";
    // The server comes first, because its port is known only once it runs and the services need
    // the base address built from it.
    StartServer(false);
    BuildServices();
  }
  void TearDown() override {
    // The scene goes before the server, so no service is left running when its server stops.
    RuntimeTest::TearDown();
    server.reset();
    steam::Environment::Reset();
    // The session outlives the test's scene: the next test starts without one.
    BackendSession::Reset();
    playfab::Service::Reset();
  }
  // The server, taking the Steam stand-in's tickets when asked to.
  void StartServer(bool checkSteam) {
    // The old server is released before a new one is built; otherwise both would hold the same
    // database file for a moment. The file itself stays, and with it the registered accounts.
    server.reset();
    tools::GameServer::Options options;
    options.dbPath = db;
    if (checkSteam) options.checkSteamTicket = tools::GameServer::SteamTicketCheckOf(testing::SteamFolder(harness()));
    server = std::make_unique<tools::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(server->Port()));
  }
  void BuildServices() {
    services = engine::GameObject::Create("services");
    dialog = content::BuildMessageDialog(services);
    services->AddComponent<GameManager>();
    services->AddComponent<ProgressStore>();
    services->AddComponent<SettingsFile>();
    // Gives the game manager and the two stores a frame to start before the services that use them
    // are added.
    StepFrames(1);
    account = services->AddComponent<AccountService>();
    leaderboard = services->AddComponent<LeaderboardService>();
    reporter = services->AddComponent<SessionReporter>();
    StepFrames(1);
  }
  // A restart of the game: the services go and come back over the same files.
  void Restart() {
    // The object is destroyed at once and the session reset, so that only what was written to
    // files can carry over to the rebuilt services.
    runtime().DestroyImmediate(services);
    BackendSession::Reset();
    BuildServices();
  }
  // Ends when the given routine ends. Requests that it set off in other routines may still be
  // under way then.
  void Run(engine::Coroutine routine) {
    auto running = account->StartCoroutine(std::move(routine));
    ASSERT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
  }
  // By default 40 frames of 0.05 seconds, so 2 seconds of game time. The short sleeps add at least
  // 80 milliseconds of real time, which the server needs to answer.
  void Settle(int frames = 40) {
    for (int i = 0; i < frames; ++i) {
      StepFrames(1, 0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Gives the whole settings file as text, or an empty string when it cannot be opened. The cast
  // is needed because harness() is not const.
  std::string LocalSettings() const {
    std::ifstream in(const_cast<AccountServiceWithServerTest*>(this)->harness().DataFolder().string() +
                     foundation_names::kSettingsFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string db;
  std::unique_ptr<tools::GameServer> server;
  engine::GameObject* services = nullptr;
  MessageDialog* dialog = nullptr;
  AccountService* account = nullptr;
  LeaderboardService* leaderboard = nullptr;
  SessionReporter* reporter = nullptr;
};

TEST_F(AccountServiceWithServerTest, TheWholeRoundAndAQuietSignInAfterARestart) {
  // Quotes, ampersand, backslash, brace and line break would damage a request or a stored value
  // that was put together without escaping. The name has to come back unchanged in the leaderboard
  // row below.
  account->AccountName = "Ann \"&\\}";
  account->Password = "s3cret\n}";
  account->ContactText = "ann@example.org";
  Run(account->RegisterRoutine());
  ASSERT_TRUE(account->SignedIn);
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [] { return BackendSession::GetInstance().IsLoggedIn(); }));
  EXPECT_GT(account->CustomId, 0);
  Settle();
  EXPECT_FALSE(dialog->IsOpen());  // every request was answered

  bool submitted = false;
  leaderboard->SubmitDefault("lvl", 120, [&submitted] { submitted = true; });
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [&submitted] { return submitted; }));
  std::vector<TWSharedValue> rows;
  bool fetched = false;
  auto fetch = leaderboard->FetchEntries("lvl", -1, [&](const std::vector<TWSharedValue>& list) {
    rows = list;
    fetched = true;
  });
  leaderboard->StartCoroutine(std::move(fetch));
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [&fetched] { return fetched; }));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].Flag);
  EXPECT_EQ(rows[0].PlayerId, "Ann \"&\\}");
  EXPECT_EQ(rows[0].Value, 120);

  // Ten frames of 0.5 seconds make 5 seconds of play, the least the server must have stored after
  // the report.
  StepFrames(10, 0.5);
  reporter->Report(false);
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !reporter->ReportInFlight; }));
  // Reads the play time straight from the database file through a second store, under the player
  // id the log-in returned.
  EXPECT_GE(tools::GameServerStore(db).PlayTime(*BackendSession::GetInstance().PlayFabId), 5);

  // Only the part before the line break is searched for, so the result does not depend on how a
  // line break would be written.
  EXPECT_EQ(LocalSettings().find("s3cret"), std::string::npos);

  Restart();
  EXPECT_FALSE(account->SignedIn);
  // The typed password went with the old service, so this sign-in can succeed only with what the
  // settings file kept.
  Run(account->RefreshRoutine(false));
  EXPECT_TRUE(account->SignedIn);
  Settle();

  // Revoked in the database, behind the running game's back. The stored token is still sent after
  // the restart but is now refused, and the argument false keeps that refusal from opening the
  // dialog.
  tools::GameServerStore(db).RevokeTokens("Ann \"&\\}");
  Restart();
  Run(account->RefreshRoutine(false));
  EXPECT_FALSE(account->SignedIn);
  EXPECT_FALSE(dialog->IsOpen());  // quiet
}

TEST_F(AccountServiceWithServerTest, SteamSignsInAloneLinksToTheAccountAndARefusedUnlinkKeepsTheKind) {
  // Replaces the server from SetUp with one that checks Steam tickets; the base address moves to
  // its new port.
  StartServer(true);
  SteamPlatform* steam = testing::StartSteam(harness());
  account->AccountName = "typed";
  account->Password = "never sent";
  Run(account->RefreshRoutine(true));
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return account->CustomId > 0; }));
  // Signing out does not clear CustomId, so the wait after the registration needs this value to
  // tell the new id from the old one.
  const std::int32_t steamCustomId = account->CustomId;
  Settle();
  EXPECT_FALSE(dialog->IsOpen());

  account->SignOut();
  account->AccountName = "ann";
  account->Password = "pw";
  account->ContactText = "ann@example.org";
  Run(account->RegisterRoutine());
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [&] { return account->CustomId != steamCustomId; }));
  const std::int32_t accountCustomId = account->CustomId;
  EXPECT_EQ(account->IdentityKind, IdentityKind::GameAccount);

  account->LinkSteam();
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !account->LinkRoutine.IsRunning(); }));
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
  // The Steam identity now names the account.
  account->CustomId = -1;
  Run(account->FetchCustomIdRoutine());
  EXPECT_EQ(account->CustomId, accountCustomId);

  // The unlink request carries this ticket. Since the server refuses it, the identity kind has to
  // stay Steam.
  steam->TicketText = "00";  // a ticket the server refuses
  account->UnlinkSteam();
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !account->UnlinkRoutine.IsRunning(); }));
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
  Settle();
}

}  // namespace
}  // namespace gamecore
