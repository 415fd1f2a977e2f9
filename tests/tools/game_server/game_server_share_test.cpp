// The game server's layout share: a player's layout stored as sent and served by the level
// downloads, replaced by its author, refused to another player, and malformed bodies refused.
#include "tools/game_server/game_server_share.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "tools/game_server/game_server.h"
#include "tools/game_server/game_server_store.h"

namespace tools {
namespace {

using Json = nlohmann::json;

// Checks level sharing over HTTP against a running GameServer. The fixture gives each test its own
// database file with two accounts, written before the server starts. A test builds a complete
// request with Body, alters it where needed and sends it with Share, then looks at the download
// routes or, once the server is stopped, at the stored rows. The local Base64 encoder both fills
// the requests and gives the text the downloads are compared with.
std::string Base64(const std::vector<unsigned char>& bytes) {
  static constexpr char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Each full triple becomes 24 bits, cut into four 6-bit table indexes. FF D8 FF gives 63, 61,
  // 35, 63, which is "/9j/".
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], kTable[(n >> 6) & 63], kTable[n & 63]};
  }
  // One byte left over gives two characters and "==", two bytes give three and "=". The 20 bytes
  // of kLayout make six triples and two left over, so 28 characters ending in one "=".
  if (i + 1 == bytes.size()) {
    const unsigned n = unsigned{bytes[i]} << 16;
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned n = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8);
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], kTable[(n >> 6) & 63], '='};
  }
  return out;
}

// Not a real stream; the server checks the gzip magic and keeps the bytes as sent.
const std::vector<unsigned char> kLayout = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Begins with the JPEG marker bytes FF D8 FF; it is not a whole picture.
const std::vector<unsigned char> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2};

class GameServerShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time in separate processes off
    // each other's database.
    db = (std::filesystem::temp_directory_path() /
          ("tw_share_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
             .string();
    std::filesystem::remove(db);
    {
      // The inner scope closes this store before the server opens the same file. The passwords
      // follow the "pass-" plus name pattern that Body relies on.
      GameServerStore store(db);
      store.CreateAccount("one", "pass-one", "", false);
      store.CreateAccount("two", "pass-two", "", false);
    }
    GameServer::Options options;
    options.dbPath = db;
    server = std::make_unique<GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
  }
  void TearDown() override {
    // The server has to let go of the database before its files are deleted. "-wal" and "-shm" are
    // SQLite's side files; removing one that does not exist is no error.
    server.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
  }
  std::pair<int, std::string> Post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", server->Port());
    const auto result = client.Post(path, body, "text/plain");
    // Status 0 means that no HTTP answer came at all, which keeps a broken connection apart from a
    // refusal.
    if (!result) return {0, ""};
    return {result->status, result->body};
  }
  // Holds every member the server asks for, so a test can change one thing and know that this
  // change caused the refusal.
  static Json Body(const std::string& who, const std::string& levelId, const std::string& playerId,
                   const std::vector<unsigned char>& layout = kLayout) {
    return Json{{"identity", {{"name", who}, {"password", "pass-" + who}, {"client", 16}, {"version", 5}}},
                {"title", "Title"},
                {"description", "Text"},
                {"levelId", levelId},
                {"playerId", playerId},
                {"layout", Base64(layout)},
                {"thumbnail", ""},
                {"source", 1},
                {"badge", 0}};
  }
  int Share(const Json& body) { return Post(kSharePath, body.dump()).first; }

  std::string db;
  std::unique_ptr<GameServer> server;
};

TEST_F(GameServerShareTest, ASharedLayoutIsServedAsSentAndReplacedOnlyByItsAuthor) {
  EXPECT_EQ(Share(Body("one", "level-1", "PF-ONE")), 200);
  const auto [status, text] = Post("/levels/layout", Json{{"levelId", "level-1"}}.dump());
  ASSERT_EQ(status, 200);
  EXPECT_EQ(Json::parse(text)["data"], Base64(kLayout));

  std::vector<unsigned char> second = kLayout;
  // Only the last byte differs, so the gzip magic stays intact while the two layouts can still be
  // told apart.
  second.back() = 99;
  Json again = Body("one", "level-1", "PF-ONE", second);
  again["thumbnail"] = Base64(kJpeg);
  EXPECT_EQ(Share(again), 200);
  EXPECT_EQ(Json::parse(Post("/levels/layout", Json{{"levelId", "level-1"}}.dump()).second)["data"], Base64(second));
  EXPECT_EQ(Post("/levels/thumbnail", Json{{"levelId", "level-1"}}.dump()).first, 200);

  // Another player's share of the id is refused and changes nothing.
  EXPECT_EQ(Share(Body("two", "level-1", "PF-TWO")), 403);
  server->Stop();
  GameServerStore store(db);
  EXPECT_EQ(store.SharedLevelAuthor("level-1"), std::optional<std::string>("PF-ONE"));
  // The refused share carried kLayout and an empty thumbnail, so finding the second layout and the
  // JPEG shows that neither was overwritten.
  EXPECT_EQ(store.FindSharedLevel("level-1")->gzipLayout, second);
  EXPECT_EQ(store.FindSharedLevel("level-1")->thumbnail, kJpeg);
}

TEST_F(GameServerShareTest, AnUnknownIdentityIsNotAPlayer) {
  Json body = Body("one", "level-2", "PF-ONE");
  // The account exists and only the password is wrong, yet the answer is 404.
  body["identity"]["password"] = "wrong";
  EXPECT_EQ(Share(body), 404);
}

TEST_F(GameServerShareTest, MalformedBodiesAreRefused) {
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
  };
  const Case cases[] = {
      {"a member missing", [](Json& b) { b.erase("badge"); }},
      {"a member more", [](Json& b) { b["extra"] = 1; }},
      {"a text as the source", [](Json& b) { b["source"] = "1"; }},
      {"an id outside the naming rule", [](Json& b) { b["levelId"] = "../escape"; }},
      {"an empty id", [](Json& b) { b["levelId"] = ""; }},
      {"an empty player id", [](Json& b) { b["playerId"] = ""; }},
      {"a layout that is not Base64", [](Json& b) { b["layout"] = "not*base64"; }},
      {"a layout that is not gzip", [](Json& b) { b["layout"] = Base64(std::vector<unsigned char>(24, 'x')); }},
      {"a thumbnail that is not a JPEG image", [](Json& b) { b["thumbnail"] = Base64({1, 2, 3, 4}); }},
      {"a title over the text cap", [](Json& b) { b["title"] = std::string(5000, 't'); }},
  };
  for (const Case& c : cases) {
    Json body = Body("one", "level-3", "PF-ONE");
    // Each case starts from a fresh valid body, so changes do not add up from one case to the
    // next.
    c.change(body);
    EXPECT_EQ(Share(body), 400) << c.name;
  }
  server->Stop();
  GameServerStore store(db);
  // All cases that leave the id alone share level-3, so one lookup shows that none of them was
  // stored.
  EXPECT_FALSE(store.FindSharedLevel("level-3").has_value());
}

TEST_F(GameServerShareTest, BodiesUpToFourMebibytesAreTaken) {
  std::vector<unsigned char> big = kLayout;
  // Pads with sevens after the gzip header. 2 MiB is 2,097,152 bytes, which Base64 turns into
  // 2,796,204 characters, well below four mebibytes.
  big.resize(2 * 1024 * 1024, 7);
  EXPECT_EQ(Share(Body("one", "level-4", "PF-ONE", big)), 200);
  big.resize(kShareBodyCap, 7);  // its Base64 text is larger than the cap
  // Only the success status is ruled out, so a connection dropped during the upload, reported as
  // 0, passes too.
  EXPECT_NE(Share(Body("one", "level-5", "PF-ONE", big)), 200);
}

}  // namespace
}  // namespace tools
