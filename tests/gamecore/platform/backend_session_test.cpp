// The back-end session: which log-in or link each state sends, what a success and a failure do,
// and the two follow-up requests.
#include "gamecore/platform/backend_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "gamecore/core/game_manager.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"
#include "sdk/playfab/playfab.h"
#include "sdk/steam/auth_ticket.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/gamecore/platform/steam_test_support.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore {
namespace {

using engine::testing::LoopbackHttpServer;
namespace names = online_names;

// Takes the session singleton through log-in, linking and the two follow-up requests, with a local
// PlayFab service that records its calls and a loopback HTTP server standing in for the game
// server. Login sends its request at once, but the answer arrives on a later frame; a success then
// raises LoggedIn and starts the follow-ups, which travel over real sockets and have to be waited
// for. The session outlives each test, so its ids are reset by hand wherever a case depends on
// them.
class BackendSessionTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The follow-up requests go to this address, so it must be set before any log-in.
    GameServerAddress::SetBase(server.Url(""));
    auto* services = engine::GameObject::Create("services");
    dialog = content::BuildMessageDialog(services);
    services->AddComponent<GameManager>();
    account = services->AddComponent<AccountService>();
    session().LoggedIn().Add(onLoggedIn);
  }
  void TearDown() override {
    // The session is a singleton and the delegate captures this fixture, so leaving it attached
    // would let a later log-in call into a destroyed object.
    session().LoggedIn().Remove(onLoggedIn);
    RuntimeTest::TearDown();
    steam::Environment::Reset();
  }
  // The back-end service takes the Steam stand-in's tickets, as its web check would.
  void CheckSteamTickets() {
    playfab::Service::Options options;
    const auto folder = testing::SteamFolder(harness());
    // The folder is captured by value because the service keeps the check after this method has
    // returned. An invalid ticket yields no id, and a valid one always yields the test id.
    options.checkSteamTicket = [folder](const std::string& ticket) -> std::optional<std::uint64_t> {
      if (!steam::TicketCheck::IsValid(folder, testing::kTestSteamId, ticket)) return std::nullopt;
      return testing::kTestSteamId;
    };
    // Creating a service replaces the current one, so its call list and its players start empty.
    // Options must therefore be complete before this line.
    playfab::Service::Create(options);
  }
  static BackendSession& session() { return BackendSession::GetInstance(); }
  LoopbackHttpServer server;
  MessageDialog* dialog = nullptr;
  AccountService* account = nullptr;
  int loggedInCount = 0;
  // Kept as a member so that TearDown can remove the same delegate that SetUp added.
  engine::Delegate<void()> onLoggedIn = engine::Delegate<void()>::Lambda([this] { ++loggedInCount; });
};

TEST_F(BackendSessionTest, EachStateSendsAtMostOneRequest) {
  struct Case {
    const char* what;
    bool signedIn;
    std::int32_t customId;
    bool session;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"signed in, custom id, no session", true, 57, false, {"LoginWithCustomID:57"}},
      {"not signed in", false, 57, false, {}},
      {"signed in without a custom id", true, -1, false, {}},
      {"session, signed in", true, 57, true, {"LinkCustomID:57:force"}},
      {"session, signed out", false, 57, true, {}},
      {"session, custom id -1", true, -1, true, {}},
  };
  for (const Case& c : cases) {
    // A new service for each case keeps the calls of earlier cases out of the comparison.
    playfab::Service::Create({});
    session().PlayFabId.reset();
    session().AuthContext.reset();
    if (c.session) {
      // An existing session needs both the player id and the authentication context, so the two
      // are set, and cleared, together.
      session().PlayFabId = "P1";
      session().AuthContext = playfab::AuthenticationContext{"P1", "t"};
    }
    account->SignedIn = c.signedIn;
    account->CustomId = c.customId;
    session().Login();
    // Checked without stepping a frame: a call is recorded when it is sent, so no answer can have
    // added follow-up calls yet.
    EXPECT_EQ(playfab::Service::Calls(), c.calls) << c.what;
  }
  // The answers to the requests sent in the loop are still pending; they are delivered here, while
  // the fixture they report to is alive.
  playfab::Client::DeliverCallbacks();
  StepFrames(1);
}

TEST_F(BackendSessionTest, ASuccessNamesThePlayerMarksTheSessionAndSendsBothFollowUps) {
  account->SignedIn = true;
  account->CustomId = 57;
  // The ampersand and the quotes check that the name survives being written into JSON and parsed
  // back.
  account->AccountName = "Ann & \"Bo\"";
  session().Login();
  EXPECT_FALSE(session().IsLoggedIn());  // answers come a frame later
  StepFrames(1);
  ASSERT_TRUE(session().IsLoggedIn());
  EXPECT_EQ(loggedInCount, 1);
  EXPECT_TRUE(PlatformServices::IsSessionReady());
  EXPECT_EQ(playfab::Service::Calls(),
            (std::vector<std::string>{"LoginWithCustomID:57", "UpdateUserTitleDisplayName:Ann & \"Bo\""}));
  // The two requests cross a real socket, so the test steps until both have arrived instead of
  // counting frames.
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return server.RequestCount() == 2; }));
  const auto requests = server.Requests();
  // The order is fixed: the session start is reported first, and the player data follows.
  EXPECT_EQ(requests[0].path, names::kSessionStartedPath);
  EXPECT_EQ(requests[1].path, names::kSessionPlayerPath);
  const auto first = nlohmann::json::parse(requests[0].body);
  EXPECT_EQ(first["step"], 1);
  EXPECT_EQ(first["playFabId"], *session().PlayFabId);
  const auto second = nlohmann::json::parse(requests[1].body);
  EXPECT_EQ(second["version"], 5);
  EXPECT_EQ(second["identity"]["name"], "Ann & \"Bo\"");
  // The account's custom id now finds the player.
  ASSERT_NE(playfab::Service::FindByCustomId("57"), nullptr);
  EXPECT_EQ(playfab::Service::FindByCustomId("57")->displayName, "Ann & \"Bo\"");
}

TEST_F(BackendSessionTest, AFailureShowsTheMessageReportsItAndKeepsTheSession) {
  playfab::Service::Options stopped;
  // A service that isn't running answers each request with an error, which takes Login down its
  // failure path.
  stopped.running = false;
  playfab::Service::Create(stopped);
  // The accessor returns a reference that is assigned in place. Reports share the loopback server
  // with the follow-ups, so they are told apart by path below.
  GameManager::ErrorReportUrl() = server.Url("/errors");
  session().PlayFabId = "";
  account->SignedIn = true;
  account->CustomId = 57;
  session().Login();
  StepFrames(1);
  EXPECT_FALSE(session().IsLoggedIn());
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), names::kLoginFailedTextKey);
  EXPECT_EQ(GameManager::ReportedTexts(), std::vector<std::string>{}) << "the direct call skips the once-per-run list";
  // Looks for the path and not for a request count, so other traffic to the same server can't
  // satisfy the wait.
  const auto reported = [this] {
    for (const auto& request : server.Requests()) {
      if (request.path == "/errors") return true;
    }
    return false;
  };
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), reported));
  for (const auto& request : server.Requests()) {
    if (request.path == "/errors") {
      EXPECT_EQ(nlohmann::json::parse(request.body)["text"], "The service is not running");
    }
  }
  EXPECT_EQ(loggedInCount, 0);
}

TEST_F(BackendSessionTest, FollowUpsWithoutNetworkShowTheNoticeOnce) {
  // Nothing listens on this port, so the connection itself fails and no HTTP status ever comes
  // back.
  GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()));
  auto* host = GameManager::Instance();
  auto running = host->StartCoroutine(BackendSession::LoginRoutine());
  // The handle is captured by value. The wait also proves that the routine ends by itself when the
  // network is gone and doesn't hang.
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
}

TEST_F(BackendSessionTest, WithSteamTheTicketLogsInWhenThereIsNoCustomIdAndIsLinkedWhenThereIs) {
  testing::StartSteam(harness());
  struct Case {
    const char* what;
    bool signedIn;
    std::int32_t customId;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"not signed in", false, 57, {"LoginWithSteam"}},
      {"signed in without a custom id", true, -1, {"LoginWithSteam"}},
      {"signed in with a custom id", true, 57,
       {"LoginWithCustomID:57", "UpdateUserTitleDisplayName:ann", "LinkSteamAccount:force"}},
  };
  // The custom id counts only while signed in: the first case has 57 but is signed out, so the
  // Steam ticket is used. In the third, 57 logs in, and the display name and the Steam link follow
  // once that succeeds.
  for (const Case& c : cases) {
    CheckSteamTickets();
    session().PlayFabId.reset();
    session().AuthContext.reset();
    account->SignedIn = c.signedIn;
    account->CustomId = c.customId;
    account->AccountName = "ann";
    session().Login();
    // The first frame brings the log-in answer, which sends the follow-up calls; the second lets
    // their own answers arrive before the next case replaces the service.
    StepFrames(2);
    EXPECT_TRUE(session().IsLoggedIn()) << c.what;
    EXPECT_EQ(playfab::Service::Calls(), c.calls) << c.what;
  }
  // The last log-in moved the Steam id onto the custom id's player.
  ASSERT_NE(playfab::Service::FindByCustomId("57"), nullptr);
  // This relies on the custom id case being last in the table, because each pass starts with a new
  // service and would discard the link.
  EXPECT_EQ(playfab::Service::FindByCustomId("57")->steamId, testing::kTestSteamId);
}

TEST_F(BackendSessionTest, TheSecondFollowUpCarriesTheSteamId) {
  testing::StartSteam(harness());
  // The routine is started directly, without a log-in, so the server sees just the two follow-ups.
  auto running = GameManager::Instance()->StartCoroutine(BackendSession::LoginRoutine());
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
  ASSERT_EQ(server.RequestCount(), 2u);
  // Index 1 is the second follow-up. The id travels as decimal text, so a JSON number would not
  // compare equal here.
  EXPECT_EQ(nlohmann::json::parse(server.Requests()[1].body)["steam"], std::to_string(testing::kTestSteamId));
}

TEST_F(BackendSessionTest, ProgressListContainsNeedsAStore) {
  // The fixture adds no progress store, and the lookup then answers false instead of throwing.
  EXPECT_FALSE(BackendSession::ProgressListContains(-1, "", 0, "lvl"));
}

}  // namespace
}  // namespace gamecore
