// The Steam stand-in's client: its modes, state shared by two clients on one folder, requests
// completing in a later dispatch, and file names kept inside the folder.
#include "sdk/steam/client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace steam {
namespace {

// Runs clients against a temporary folder that holds their state, so clients given the same folder
// see each other's lobbies and scores. A request finishes when RunCallbacks runs on the client
// that made it, so tests dispatch before they read a result. Init takes its options from
// Environment, which also remembers the last client, while Create is handed its options directly.
// Environment is reset before and after each test so that neither carries over.
class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "twsdk-steam-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    options.folder = pattern;
    options.mode = Mode::Running;
    options.achievementNames = {"A", "B"};
    options.leaderboards = {"board"};
    Environment::Reset();
  }
  void TearDown() override {
    Environment::Reset();
    std::filesystem::remove_all(options.folder);
  }
  Options options;
};

TEST_F(ClientTest, TheModeIsChosenAtCreation) {
  Options missing = options;
  missing.mode = Mode::LibraryMissing;
  Environment::Configure(missing);
  EXPECT_THROW(Client::Init(1), LibraryLoadError);
  Options notRunning = options;
  notRunning.mode = Mode::NotRunning;
  Environment::Configure(notRunning);
  EXPECT_THROW(Client::Init(1), InitError);
  // An Init that throws must not leave a client behind.
  EXPECT_EQ(Environment::LastClient(), nullptr);
  Environment::Configure(options);
  std::shared_ptr<Client> client = Client::Init(1);
  EXPECT_EQ(Environment::LastClient(), client);
  EXPECT_TRUE(client->IsValid());
}

TEST_F(ClientTest, TwoClientsShareTheFolder) {
  std::shared_ptr<Client> first = Client::Create(1, options);
  Options otherUser = options;
  // The score lookups below use this id to find the second client's entry.
  otherUser.steamId = 99;
  std::shared_ptr<Client> second = Client::Create(1, otherUser);
  std::shared_ptr<Client> again = Client::Create(1, options);

  const std::uint8_t data[] = {'h', 'i'};
  ASSERT_TRUE(first->FileWrite("save.txt", data, 2));
  EXPECT_EQ(again->GetFileSize("save.txt"), 2);
  EXPECT_EQ(second->GetFileSize("save.txt"), 0);  // cloud files are per user

  Request<LobbyId> created = first->CreateLobby(8);
  EXPECT_FALSE(created.IsCompleted());
  first->RunCallbacks();
  ASSERT_TRUE(created.IsCompleted());
  // Result is an optional, and it may be dereferenced here because the dispatch above completed
  // the request.
  first->SetLobbyData(*created.Result(), "k", "v");
  Request<std::vector<LobbyId>> list = second->RequestLobbyList();
  second->RunCallbacks();
  ASSERT_TRUE(list.Result().has_value());
  // The folder started empty, so the front lobby is the one the first client made, and its data
  // arrives through the folder.
  EXPECT_EQ(second->GetLobbyData(list.Result()->front(), "k"), "v");

  Request<LeaderboardId> board = second->FindLeaderboard("board");
  second->RunCallbacks();
  second->UploadLeaderboardScore(*board.Result(), 1, 10);
  // Method 1 keeps the better score, so 5 after 10 leaves 10.
  second->UploadLeaderboardScore(*board.Result(), 1, 5);
  EXPECT_EQ(first->GetLeaderboardScore("board", 99), 10);
  // Method 2 overwrites, so the same 5 now replaces the 10.
  second->UploadLeaderboardScore(*board.Result(), 2, 5);
  EXPECT_EQ(first->GetLeaderboardScore("board", 99), 5);
}

TEST_F(ClientTest, RequestsCanFindNothingOrFail) {
  std::shared_ptr<Client> client = Client::Create(1, options);
  Request<LeaderboardId> missing = client->FindLeaderboard("nope");
  Request<std::vector<LobbyId>> none = client->RequestLobbyList();
  // Affects only requests made afterwards: missing is of the same kind and completes in the same
  // dispatch, yet it still ends with no result instead of throwing.
  client->SetRequestOutcome(RequestKind::FindLeaderboard, RequestOutcome::Error);
  Request<LeaderboardId> failing = client->FindLeaderboard("board");
  client->RunCallbacks();
  EXPECT_EQ(missing.Result(), std::nullopt);
  EXPECT_EQ(none.Result(), std::nullopt);
  EXPECT_THROW(failing.Result(), RequestError);
  // Looking up an unknown board must not create an entry for it on disk.
  EXPECT_FALSE(std::filesystem::exists(options.folder / "leaderboards" / "6e6f7065"));
}

TEST_F(ClientTest, FileNamesStayInsideTheFolder) {
  std::shared_ptr<Client> client = Client::Create(1, options);
  const std::uint8_t data[] = {'x'};
  // The write is accepted, not refused, but the climbing name must not become a real path outside
  // the folder.
  ASSERT_TRUE(client->FileWrite("../../escape.txt", data, 1));
  EXPECT_FALSE(std::filesystem::exists(options.folder.parent_path() / "escape.txt"));
  // The same odd name still finds the file, so callers can read its size and delete it as usual.
  EXPECT_EQ(client->GetFileSize("../../escape.txt"), 1);
  EXPECT_TRUE(client->FileDelete("../../escape.txt"));
  EXPECT_FALSE(client->FileExists("../../escape.txt"));
}

}  // namespace
}  // namespace steam
