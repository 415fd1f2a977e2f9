// SteamPlatform's lobbies, the command-line lobby and the leaderboard upload.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/events/delegate.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"
#include "tests/gamecore/platform/steam_platform_fixture.h"

namespace gamecore {
namespace {

// Checks the lobby and leaderboard routines from two sides: the events and state the platform
// shows, and the calls its simulated Steam client recorded. Listen turns the platform's events
// into counters and a list of values, and needs the component to exist first, so it follows Make
// or MakeSignedOn. OtherUsersLobby plays a second user through a separate client on the same
// folder, which is how the platform comes to find a lobby it did not create. Create, join and
// search finish over later frames, so the tests step a few frames before looking at the outcome.
class SteamPlatformLobbiesTest : public testing::SteamPlatformFixture {
 protected:
  void Listen() {
    platform->LobbyCreated.Add(engine::Delegate<void()>::Lambda([this] { ++created; }));
    platform->LobbyJoined.Add(engine::Delegate<void()>::Lambda([this] { ++joined; }));
    platform->LobbyLeft.Add(engine::Delegate<void()>::Lambda([this] { ++left; }));
    platform->LobbyValueReceived.Add(
        engine::Delegate<void(const std::string&)>::Lambda([this](const std::string& v) { values.push_back(v); }));
  }

  // A lobby another user of the same folder created, with its shared value.
  steam::LobbyId OtherUsersLobby(const std::string& value) {
    // Only the user id differs: the folder is what the two clients share, so a different one would
    // hide this lobby from the platform's search.
    steam::Options options = RunningUser();
    options.steamId = 76561198000000777ULL;
    std::shared_ptr<steam::Client> other = steam::Client::Create(kAppId, options);
    steam::Request<steam::LobbyId> request = other->CreateLobby(8);
    // StepFrames does not drive this local client, so its callbacks are run by hand. The request
    // must be complete by the next line, which dereferences the result.
    other->RunCallbacks();
    const steam::LobbyId lobby = *request.Result();
    other->SetLobbyData(lobby, SteamPlatform::kLobbyKey, value);
    return lobby;
  }

  int created = 0;
  int joined = 0;
  int left = 0;
  std::vector<std::string> values;
};

TEST_F(SteamPlatformLobbiesTest, TheCommandLineLobbyId) {
  const std::string s = SteamPlatform::kLobbySwitch;
  struct Case {
    std::vector<std::string> args;
    std::optional<std::uint64_t> id;
  };
  // An id counts only if the whole argument is a decimal number from 1 to 2^64-1. The last two
  // numeric cases sit on that edge: 18446744073709551615 is accepted, and one more gives no id
  // instead of wrapping round to 0. Zero is refused because GetCurrentLobby uses it for "no
  // lobby".
  const std::vector<Case> cases = {
      {{"-windowed", s}, std::nullopt},                           // the switch last
      {{"+CONNECT_Lobby", " 42 "}, 42},                           // any case, white space
      {{"x", s, "7", s, "9"}, 7},                                 // the first switch counts
      {{s, "0"}, std::nullopt},
      {{s, "abc"}, std::nullopt},
      {{s, "-5"}, std::nullopt},
      {{s, "18446744073709551615"}, 18446744073709551615ULL},
      {{s, "18446744073709551616"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(SteamPlatform::LobbyIdFromArguments(c.args), c.id);
  }
}

TEST_F(SteamPlatformLobbiesTest, TheCommandLineSearchWaitsForTheSessionAndDoesNotJoin) {
  MakeSignedOn();
  Listen();
  const steam::LobbyId lobby = OtherUsersLobby("friend-level");
  platform->JoinLobbyFromArguments({SteamPlatform::kLobbySwitch, std::to_string(lobby)});
  // Signed on but without a ready session: five frames pass and the search must still be held
  // back, not dropped, since it runs once the session is ready.
  StepFrames(5);
  EXPECT_EQ(Steam().CallCount("RequestLobbyList"), 0);
  PlatformServices::SetSessionReady();
  StepFrames(3);
  EXPECT_EQ(Steam().CallCount("RequestLobbyList"), 1);
  EXPECT_EQ(values, std::vector<std::string>{"friend-level"});
  // The search ends with the lobby's value handed to listeners; the current lobby stays 0 because
  // no join was requested.
  EXPECT_EQ(Steam().CallCount("JoinLobby:" + std::to_string(lobby)), 0);
  EXPECT_EQ(platform->GetCurrentLobby(), 0u);
}

TEST_F(SteamPlatformLobbiesTest, CreateJoinAndLeave) {
  MakeSignedOn();
  Listen();
  platform->CreateLobby("mine");
  StepFrames(3);
  ASSERT_EQ(created, 1);
  const steam::LobbyId mine = platform->GetCurrentLobby();
  ASSERT_NE(mine, 0u);
  const std::string id = std::to_string(mine);
  // The call log is matched by its exact text, the name followed by its arguments, so a changed
  // argument shows up here as a count of 0.
  EXPECT_EQ(Steam().CallCount("CreateLobby:8"), 1);
  EXPECT_EQ(Steam().CallCount("SetLobbyType:" + id + ":2"), 1);
  EXPECT_EQ(Steam().CallCount("SetLobbyJoinable:" + id + ":1"), 1);
  EXPECT_EQ(Steam().GetLobbyData(mine, SteamPlatform::kLobbyKey), "mine");

  // Joining by the value of the lobby we are in: nothing.
  platform->JoinLobbyByValue("mine");
  // These frames give a wrongly started join the time to reach the client; without them the zeros
  // below would prove nothing.
  StepFrames(3);
  EXPECT_EQ(joined, 0);
  EXPECT_EQ(Steam().CallCount("JoinLobby:" + id), 0);

  const steam::LobbyId theirs = OtherUsersLobby("theirs");
  platform->JoinLobbyByValue("theirs");
  StepFrames(3);
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(Steam().CallCount("JoinLobby:" + std::to_string(theirs)), 1);
  EXPECT_EQ(platform->GetCurrentLobby(), theirs);

  // Leaving takes effect within the call, so no frame is stepped before the checks. The id is kept
  // afterwards: a nonzero GetCurrentLobby does not prove that the user is still in that lobby, and
  // the invite dialog opens for the same id.
  platform->LeaveLobby();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Steam().CallCount("LeaveLobby:" + std::to_string(theirs)), 1);
  EXPECT_EQ(platform->GetCurrentLobby(), theirs);
  platform->OpenInviteDialog();
  EXPECT_EQ(Steam().CallCount("ActivateGameOverlayInviteDialog:" + std::to_string(theirs)), 1);
}

TEST_F(SteamPlatformLobbiesTest, AnAcceptedInvitationAnnouncesTheValueWithoutJoining) {
  MakeSignedOn();
  Listen();
  const steam::LobbyId theirs = OtherUsersLobby("invited");
  // The request reaches the platform in the next frame. It then reads the lobby's shared value and
  // announces it, so joining remains a separate call.
  Steam().SimulateJoinRequest(theirs, 76561198000000777ULL);
  StepFrames(1);
  EXPECT_EQ(values, std::vector<std::string>{"invited"});
  EXPECT_EQ(Steam().CallCount("JoinLobby:" + std::to_string(theirs)), 0);
}

TEST_F(SteamPlatformLobbiesTest, FailedRequestsEndTheRoutineQuietlyErrorsAreLogged) {
  MakeSignedOn();
  Listen();
  // A refused creation ends the routine without LobbyCreated and without an expected log, unlike
  // the I/O error further down, which is logged as an exception.
  Steam().SetRequestOutcome(steam::RequestKind::CreateLobby, steam::RequestOutcome::Fail);
  platform->CreateLobby("x");
  StepFrames(3);
  EXPECT_EQ(created, 0);
  // The failure above was set on the platform's client, while this helper uses its own, so the
  // lobby really exists. Only the failing search can then explain why nothing is joined.
  OtherUsersLobby("y");
  Steam().SetRequestOutcome(steam::RequestKind::LobbyList, steam::RequestOutcome::Error);
  ExpectLog(engine::LogType::Exception, "I/O error", 1);
  platform->JoinLobbyByValue("y");
  StepFrames(3);
  EXPECT_EQ(joined, 0);
}

TEST_F(SteamPlatformLobbiesTest, TheRoutinesStopWithTheObject) {
  MakeSignedOn();
  Listen();
  platform->CreateLobby("x");
  // The object goes inactive while the creation is still pending. Running the callbacks by hand
  // lets the client answer anyway, and the stopped routine must neither announce the lobby nor
  // store its id.
  platform->GetGameObject().SetActive(false);
  Steam().RunCallbacks();
  StepFrames(2);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(platform->GetCurrentLobby(), 0u);
}

TEST_F(SteamPlatformLobbiesTest, NothingHappensBeforeSignOn) {
  steam::Options options = RunningUser();
  // With -1 the user never logs on, so each call below must return without reaching the client.
  options.logOnAtDispatch = -1;
  Make(options);
  StepFrames(1);
  Listen();
  platform->CreateLobby("x");
  platform->JoinLobbyByValue("x");
  platform->LeaveLobby();
  platform->UploadLeaderboardScore("level-1", 5);
  StepFrames(3);
  EXPECT_EQ(Steam().CallCount("CreateLobby:8"), 0);
  EXPECT_EQ(Steam().CallCount("RequestLobbyList"), 0);
  EXPECT_EQ(Steam().CallCount("FindLeaderboard:level-1"), 0);
  EXPECT_EQ(left, 0);
}

TEST_F(SteamPlatformLobbiesTest, UploadKeepsTheBestAndNeverCreatesABoard) {
  MakeSignedOn();
  platform->UploadLeaderboardScore("level-1", 50);
  StepFrames(3);
  platform->UploadLeaderboardScore("level-1", 30);
  StepFrames(3);
  // Both scores are sent, 50 and then 30; the lower one is not held back by the platform. The
  // stored score stays 50 because the board keeps the better value.
  EXPECT_EQ(Steam().CallCount("UploadLeaderboardScore:level-1:1:50"), 1);
  EXPECT_EQ(Steam().CallCount("UploadLeaderboardScore:level-1:1:30"), 1);
  EXPECT_EQ(Steam().GetLeaderboardScore("level-1", RunningUser().steamId), 50);

  platform->UploadLeaderboardScore("no-such-board", 10);
  StepFrames(3);
  EXPECT_EQ(Steam().CallCount("FindLeaderboard:no-such-board"), 1);
  // The board is looked up but not found, so no upload may follow. Searching for the start of the
  // call text catches an upload with any score.
  for (const std::string& call : Steam().Calls()) EXPECT_EQ(call.find("UploadLeaderboardScore:no-such"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(RunningUser().folder / "leaderboards" / "6e6f2d737563682d626f617264"));
}

}  // namespace
}  // namespace gamecore
