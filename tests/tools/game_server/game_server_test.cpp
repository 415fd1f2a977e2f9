// The game server's rules: registration, sign-in with passwords and tokens, the throttle, the
// refusals and what malformed bodies get.
#include "tools/game_server/game_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>

#include "sdk/steam/auth_ticket.h"
#include "tools/game_server/game_server_store.h"

namespace tools {
namespace {

using Json = nlohmann::json;

// Drives a GameServer through its HTTP routes and checks the statuses and JSON it answers with.
// The fixture holds a database file per test, a clock the test can move and a replaceable Steam
// ticket check; Start builds a server from them and may be called again to change options over the
// same data. Post sends raw text, and Status and Register build on it. The tests that do not use
// the fixture run their own server, and those about levels first fill its database through
// AddLevel. Expected codes such as 501 or 508 are answers to particular refusals, not crashes.
class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = (std::filesystem::temp_directory_path() /
          ("tw_game_server_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
             .string();
    std::filesystem::remove(db);
    Start();
  }
  void TearDown() override {
    server.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
    // The folder only exists in the test that issues Steam tickets; remove_all accepts a missing
    // path.
    std::filesystem::remove_all(db + ".steam");
  }
  void Start(bool allowLauncher = false) {
    // Lets go of the old server before a new one opens the same database file. Accounts registered
    // earlier are still there after a restart.
    server.reset();
    GameServer::Options options;
    options.dbPath = db;
    options.allowLauncher = allowLauncher;
    // Reads the member at each call, so a test that advances now moves the running server's time
    // without a restart or a sleep.
    options.now = [this] { return now; };
    // Without a check set by the test, the ticket text "valid" stands for one fixed Steam id and
    // any other text is refused.
    options.checkSteamTicket = steamCheck ? steamCheck
                                          : [](const std::string&, const std::string& ticket) -> std::optional<std::uint64_t> {
      if (ticket == "valid") return 76561197960287930ull;
      return std::nullopt;
    };
    server = std::make_unique<GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
  }
  std::pair<int, std::string> Post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", server->Port());
    const auto result = client.Post(path, body, "text/plain");
    if (!result) return {0, ""};
    return {result->status, result->body};
  }
  int Status(const std::string& path, const Json& body) { return Post(path, body.dump()).first; }
  // The secret may be a password or a token, since the server takes either one in the password
  // member.
  Json Identity(const std::string& name, const std::string& secret) {
    return {{"name", name}, {"password", secret}, {"client", 16}, {"version", 5}};
  }
  // Returns the token the new account is given. It uses EXPECT because GoogleTest's ASSERT macros
  // need a function that returns void.
  std::string Register(const std::string& name, const std::string& password) {
    const auto [status, body] =
        Post("/account", Json{{"name", name}, {"password", password}, {"contact", "a@b"}, {"optIn", ""}}.dump());
    EXPECT_EQ(status, 200);
    return Json::parse(body)["token"];
  }

  std::string db;
  // Left empty, Start falls back to its built-in check. A test that sets this must call Start
  // again, because the running server was already built with the earlier one.
  GameServer::SteamTicketChecker steamCheck;
  // In seconds, the unit of the token lifetime added to it below. It stands still unless a test
  // moves it.
  std::int64_t now = 1'800'000'000;
  std::unique_ptr<GameServer> server;
};

TEST_F(GameServerTest, RegistrationAndSignInByPasswordOrToken) {
  // The quote, backslash, brace, ampersand and newline check that names and passwords survive JSON
  // escaping on the way in and still match at sign-in.
  const std::string name = "a\"b\\c}d&e\nf";
  const std::string token = Register(name, "p\"w}\\&\n");
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(Status("/account/signin", {{"name", name}, {"password", "p\"w}\\&\n"}, {"steam", ""}}), 200);
  EXPECT_EQ(Status("/account/signin", {{"name", name}, {"password", token}, {"steam", ""}}), 200);
  EXPECT_EQ(Status("/account/customid", Identity(name, token)), 200);
  const auto custom = Json::parse(Post("/account/customid", Identity(name, token).dump()).second);
  // The size check pins the answer to customId alone, so a member added to it fails here.
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_GT(custom["customId"].get<std::int64_t>(), 0);

  // Revoked and expired tokens stop working; the password still does.
  GameServerStore(db).RevokeTokens(name);
  EXPECT_EQ(Status("/account/signin", {{"name", name}, {"password", token}, {"steam", ""}}), 404);
  // Signing in with the password after the revocation yields a new token, which the next step lets
  // expire.
  const std::string second = Json::parse(Post("/account/signin", Json{{"name", name}, {"password", "p\"w}\\&\n"},
                                                                       {"steam", ""}}.dump()).second)["token"];
  // One second past the lifetime, so the token has run out however the server treats the exact
  // boundary.
  now += GameServer::kTokenLifetimeSeconds + 1;
  EXPECT_EQ(Status("/account/customid", Identity(name, second)), 404);
}

TEST_F(GameServerTest, Refusals) {
  // Several rows below need this account: the taken name, the wrong password, the failing identity
  // and the extra member.
  Register("taken", "pw");
  // One request and the status it must get; what names the row in a failure message.
  struct Case {
    const char* what;
    const char* path;
    Json body;
    int status;
  };
  const Case cases[] = {
      {"name taken", "/account", {{"name", "taken"}, {"password", "x"}, {"contact", "a@b"}, {"optIn", ""}}, 506},
      {"no at sign", "/account", {{"name", "n"}, {"password", "x"}, {"contact", "ab"}, {"optIn", ""}}, 501},
      {"empty name", "/account", {{"name", ""}, {"password", "x"}, {"contact", "a@b"}, {"optIn", ""}}, 507},
      {"empty password", "/account", {{"name", "n"}, {"password", ""}, {"contact", "a@b"}, {"optIn", ""}}, 507},
      {"wrong password", "/account/signin", {{"name", "taken"}, {"password", "no"}, {"steam", ""}}, 404},
      {"unknown name", "/account/signin", {{"name", "nobody"}, {"password", "no"}, {"steam", ""}}, 404},
      {"forged ticket", "/account/signin", {{"client", 16}, {"steamId", "76561197960287930"}, {"ticket", "forged"}}, 404},
      {"valid ticket", "/account/signin", {{"client", 16}, {"steamId", "76561197960287930"}, {"ticket", "valid"}}, 200},
      {"launcher by default", "/account/signin", {{"client", 16}, {"userId", 7}, {"userName", "n"}}, 404},
      {"unlink forged", "/account/unlink", {{"client", 16}, {"steamId", "1"}, {"ticket", "forged"}}, 404},
      {"signed-out custom id", "/account/customid", {{"client", 16}, {"version", 5}}, 404},
      {"signed-out submit", "/results/submit",
       {{"identity", {{"client", 16}, {"version", 5}}}, {"levelId", "l"}, {"variant", 0}, {"score", 1},
        {"playFabId", ""}, {"extraNumber", -1}, {"extraText", ""}}, 404},
      {"signed-out text", "/texts/submit", {{"identity", {{"client", 16}, {"version", 5}}}, {"topic", "t"}, {"text", "x"}}, 200},
      {"failing identity", "/texts/submit", {{"identity", Identity("taken", "bad")}, {"topic", "t"}, {"text", "x"}}, 404},
      {"extra member", "/account/signin", {{"name", "taken"}, {"password", "pw"}, {"steam", ""}, {"x", 1}}, 400},
      {"wrong type", "/playtime/report", {{"seconds", "5"}, {"playFabId", "p"}}, 400},
      {"missing member", "/playtime/report", {{"seconds", 5}}, 400},
      {"text over its cap", "/texts/submit",
       {{"identity", {{"client", 16}, {"version", 5}}}, {"topic", "t"}, {"text", std::string(5000, 'x')}}, 400},
  };
  // The rows run in order against one server whose clock stands still. Adding many more failed
  // sign-ins for the same name could therefore trip the throttle and turn an expected 404 into
  // 508.
  for (const Case& c : cases) EXPECT_EQ(Status(c.path, c.body), c.status) << c.what;
  // Status can only send well-formed JSON, so broken text goes through Post. The three bodies are
  // cut-off JSON, 71,680 spaces, and valid JSON that is an array instead of an object.
  EXPECT_EQ(Post("/playtime/report", "{not json").first, 400);
  EXPECT_EQ(Post("/playtime/report", std::string(70 * 1024, ' ')).first, 400);
  EXPECT_EQ(Post("/playtime/report", "[1,2]").first, 400);

  // Restarts with launcher sign-in allowed: the request refused with 404 in the table now gets
  // 200, while a userId sent as text is malformed and gets 400.
  Start(true);
  EXPECT_EQ(Status("/account/signin", {{"client", 16}, {"userId", 7}, {"userName", "n"}}), 200);
  EXPECT_EQ(Status("/account/signin", {{"client", 16}, {"userId", "7"}, {"userName", "n"}}), 400);
  const auto [status, text] =
      Post("/account/customid", Json{{"userId", 7}, {"userName", "n"}, {"client", 16}, {"version", 5}}.dump());
  EXPECT_EQ(status, 200);
  EXPECT_GT(Json::parse(text)["customId"].get<int>(), 0);
}

// Writes two lowercase digits per byte. The zero padding keeps byte 0x0A as "0a", and the third
// char of digits holds the terminator.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::uint8_t b : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", b);
    text += digits;
  }
  return text;
}

TEST_F(GameServerTest, SteamTicketsOfTheStandInsFolderLinksAndCustomIds) {
  const auto folder = std::filesystem::path(db + ".steam");
  std::filesystem::create_directories(folder);
  // Has to be set before Start, which copies it into the options. The server made by SetUp still
  // uses the built-in check.
  steamCheck = GameServer::SteamTicketCheckOf(folder);
  Start();
  const std::uint64_t steamId = 76561198000000042ull;
  const std::string id = std::to_string(steamId);
  // Valid for an hour counted from the real clock, not from the fixture's now.
  const std::string ticket =
      Hex(steam::TicketCheck::Issue(folder, steamId, 2455110, std::chrono::hours(1), std::chrono::system_clock::now()));
  // Issued in the same way for the next Steam id, so its refusal shows that a ticket must belong
  // to the id sent with it.
  const std::string otherTicket =
      Hex(steam::TicketCheck::Issue(folder, steamId + 1, 2455110, std::chrono::hours(1), std::chrono::system_clock::now()));
  auto signIn = [&](const std::string& who, const std::string& t) {
    return Status("/account/signin", {{"client", 16}, {"steamId", who}, {"ticket", t}});
  };
  EXPECT_EQ(signIn(id, ticket), 200);
  EXPECT_EQ(signIn(id, otherTicket), 404);      // another user's ticket
  EXPECT_EQ(signIn(id, "00ff"), 404);           // forged
  EXPECT_EQ(signIn(id + "x", ticket), 404);     // not a Steam id
  EXPECT_EQ(signIn("", ticket), 404);

  const Json steamIdentity = {{"steamId", id}, {"ticket", ticket}, {"client", 16}, {"version", 5}};
  // A refusal comes back as the negated status, for example -404, so it can never pass for a
  // custom id and the failure message shows the code.
  auto customId = [&](const Json& identity) {
    const auto [status, text] = Post("/account/customid", identity.dump());
    return status == 200 ? Json::parse(text)["customId"].get<int>() : -status;
  };
  const int own = customId(steamIdentity);
  EXPECT_GT(own, 0);
  EXPECT_EQ(customId(steamIdentity), own);  // one per player

  const std::string token = Register("ann", "pw");
  const int ann = customId(Identity("ann", token));
  auto link = [&](const std::string& secret, const std::string& t) {
    return Status("/account/link",
                  {{"name", "ann"}, {"password", secret}, {"client", 16}, {"steamId", id}, {"ticket", t}});
  };
  // Linking needs both proofs. A wrong account secret and a ticket of another Steam id are tried
  // in turn, and the custom id afterwards shows that neither attempt linked anything.
  EXPECT_EQ(link("wrong", ticket), 404);
  EXPECT_EQ(link(token, otherTicket), 404);
  EXPECT_EQ(customId(steamIdentity), own);
  EXPECT_EQ(link(token, ticket), 200);
  EXPECT_EQ(customId(steamIdentity), ann);  // the linked Steam id plays as the account

  // A forged unlink leaves the link in place. After a proper one the Steam id gets its earlier
  // custom id back, not a new one, so that id has to outlive the link.
  EXPECT_EQ(Status("/account/unlink", {{"client", 16}, {"steamId", id}, {"ticket", "00"}}), 404);
  EXPECT_EQ(customId(steamIdentity), ann);
  EXPECT_EQ(Status("/account/unlink", {{"client", 16}, {"steamId", id}, {"ticket", ticket}}), 200);
  EXPECT_EQ(customId(steamIdentity), own);
}

TEST_F(GameServerTest, TheSixthFailureInAMinuteIsThrottled) {
  Register("ann", "pw");
  const Json wrong = {{"name", "ann"}, {"password", "no"}, {"steam", ""}};
  // The clock does not move between attempts, so all of them fall into one minute: five get 404
  // and the sixth gets 508.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Status("/account/signin", wrong), 404) << i;
  EXPECT_EQ(Status("/account/signin", wrong), 508);
  // Even the right password waits out the minute.
  EXPECT_EQ(Status("/account/signin", {{"name", "ann"}, {"password", "pw"}, {"steam", ""}}), 508);
  // Moves just past the minute, after which the right password works again.
  now += 61;
  EXPECT_EQ(Status("/account/signin", {{"name", "ann"}, {"password", "pw"}, {"steam", ""}}), 200);
}

TEST_F(GameServerTest, ResultsKeepTheBestAndFetchKinds) {
  const std::string a = Register("a", "pw");
  // The apostrophe and quote in this name check storage as well as output, where they appear as
  // &apos; and &quot;.
  const std::string b = Register("b'q\"", "pw");
  auto submit = [&](const std::string& name, const std::string& token, int score) {
    return Status("/results/submit", {{"identity", Identity(name, token)}, {"levelId", "lvl"}, {"variant", 0},
                                      {"score", score}, {"playFabId", "P"}, {"extraNumber", -1}, {"extraText", ""}});
  };
  EXPECT_EQ(submit("a", a, 100), 200);
  // A lower score is still accepted with 200; that it did not replace the 100 only shows in the
  // fetch below.
  EXPECT_EQ(submit("a", a, 40), 200);  // lower: the best stays
  EXPECT_EQ(submit("b'q\"", b, 50), 200);
  auto fetch = [&](const Json& identity, int kind) {
    const auto [status, text] = Post("/results/fetch", Json{{"identity", identity}, {"levelId", "lvl"}, {"variant", 0},
                                                            {"kind", kind}, {"page", 1}, {"playFabId", "P"},
                                                            {"extra", ""}}.dump());
    EXPECT_EQ(status, 200);
    // Looks at the raw text because operator[] on a parsed object inserts null for a missing key,
    // and null counts as empty. Without this, an answer lacking "rows" would pass the check that
    // expects no rows.
    EXPECT_NE(text.find("\"rows\""), std::string::npos);
    return Json::parse(text)["rows"];
  };
  // In this test kind -1 brings both players' rows, best score first, and kind 0 only the caller's
  // own.
  const auto all = fetch(Identity("b'q\"", b), -1);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["score"], 100);
  EXPECT_EQ(all[1]["userId"], "b&apos;q&quot;");
  EXPECT_TRUE(all[1]["own"].get<bool>());
  // Pins the number of members per row, so adding or dropping one has to be a deliberate change
  // here too.
  EXPECT_EQ(all[1].size(), 14u);
  EXPECT_EQ(fetch(Identity("b'q\"", b), 1).size(), 1u);
  const auto own = fetch(Identity("b'q\"", b), 0);
  ASSERT_EQ(own.size(), 1u);
  // The rank is the place among all results, 50 behind 100, not the position in this one-row
  // answer.
  EXPECT_EQ(own[0]["rank"], 2);
  // A signed-out caller has no row of its own and gets an empty list with status 200, not a
  // refusal.
  EXPECT_TRUE(fetch(Json{{"client", 16}, {"version", 5}}, 0).empty());
}

TEST(GameServerStart, PlainHttpOffLoopbackIsRefused) {
  GameServer::Options options;
  options.dbPath = ":memory:";
  options.host = "0.0.0.0";
  GameServer server(options);
  std::string error;
  EXPECT_FALSE(server.Start(error));
  EXPECT_NE(error.find("loopback"), std::string::npos);
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// Ratings: one grade per level and PlayFab id, a new vote replacing it, 0 when none; an empty
// PlayFab id is kept as its own player; a grade outside 1 to 3 or a malformed body is refused.
TEST_F(GameServerTest, RatingsKeepOneGradePerLevelAndPlayer) {
  // at throws when the member is missing, so the 0 for "no vote" has to come from the server
  // itself.
  const auto grade = [this](const std::string& level, const std::string& player) {
    const auto [status, text] = Post("/ratings/fetch", Json{{"levelId", level}, {"playFabId", player}}.dump());
    EXPECT_EQ(status, 200);
    return Json::parse(text).at("grade").get<int>();
  };
  // Takes the grade as Json instead of int so that a grade sent as text can be tried as well.
  const auto vote = [this](const std::string& level, const std::string& player, const Json& value) {
    return Status("/ratings/vote", Json{{"levelId", level}, {"playFabId", player}, {"grade", value}});
  };
  EXPECT_EQ(grade("lvl \"one\"", "pf"), 0);
  EXPECT_EQ(vote("lvl \"one\"", "pf", 2), 200);
  EXPECT_EQ(vote("lvl \"one\"", "pf", 3), 200);
  EXPECT_EQ(grade("lvl \"one\"", "pf"), 3);
  EXPECT_EQ(grade("lvl \"one\"", "other"), 0);
  EXPECT_EQ(vote("lvl \"one\"", "", 1), 200);
  EXPECT_EQ(grade("lvl \"one\"", ""), 1);
  // The range is 1 to 3, so 0 and 4 are the nearest values outside it; the third try has a valid
  // digit but the wrong type.
  EXPECT_EQ(vote("lvl", "pf", 0), 400);
  EXPECT_EQ(vote("lvl", "pf", 4), 400);
  EXPECT_EQ(vote("lvl", "pf", "3"), 400);
  EXPECT_EQ(Post("/ratings/vote", "{\"levelId\":").first, 400);
  EXPECT_EQ(Status("/ratings/fetch", Json{{"levelId", "lvl"}}), 400);
  // Checks that the refused votes above, all for this level and player, stored nothing.
  EXPECT_EQ(grade("lvl", "pf"), 0);
}

TEST(GameServerLevelsTest, AnAddedLevelDownloadsAndBadOrUnknownIdsAreRefused) {
  const auto folder = std::filesystem::temp_directory_path() / ("tw_game_server_levels_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string db = (folder / "server.db").string();
  const std::string layout = R"({"version":8,"levelId":"shared-1","startLives":3})";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // AddLevel reads it.
  std::ofstream(folder / "layout.json") << layout;
  // The explicit length is four marker bytes, a space and four letters, 9 in all.
  std::ofstream(folder / "thumb.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE0 jpeg", 9);
  std::ofstream(folder / "bad.json") << R"({"version":8,"levelId":"../escape"})";
  std::string error;
  // The level is stored under the levelId inside the layout file, shared-1, and not under the
  // file's name.
  ASSERT_TRUE(GameServer::AddLevel(db, folder / "layout.json", folder / "thumb.jpg", error)) << error;
  EXPECT_FALSE(GameServer::AddLevel(db, folder / "bad.json", folder / "thumb.jpg", error));
  // Passes the JSON file as the thumbnail, which is refused because it is not a JPEG image.
  EXPECT_FALSE(GameServer::AddLevel(db, folder / "layout.json", folder / "layout.json", error));

  GameServer::Options options;
  options.dbPath = db;
  GameServer server(options);
  ASSERT_TRUE(server.Start(error)) << error;
  httplib::Client client("127.0.0.1", server.Port());
  auto post = [&](const std::string& path, const Json& body) {
    const auto result = client.Post(path, body.dump(), "text/plain");
    return std::make_pair(result ? result->status : 0, result ? result->body : std::string());
  };
  const auto [status, text] = post("/levels/layout", Json{{"levelId", "shared-1"}});
  ASSERT_EQ(status, 200);
  const Json answer = Json::parse(text);
  EXPECT_EQ(answer.at("compressed"), 1);
  EXPECT_FALSE(answer.at("data").get<std::string>().empty());
  EXPECT_EQ(post("/levels/thumbnail", Json{{"levelId", "shared-1"}}).first, 200);
  // A well-formed id that is not stored gets 404, while an id that breaks the naming rule, an
  // empty one or an extra member gets 400.
  EXPECT_EQ(post("/levels/layout", Json{{"levelId", "nobody"}}).first, 404);
  EXPECT_EQ(post("/levels/layout", Json{{"levelId", "../shared-1"}}).first, 400);
  EXPECT_EQ(post("/levels/layout", Json{{"levelId", ""}}).first, 400);
  EXPECT_EQ(post("/levels/thumbnail", Json{{"levelId", "shared-1"}, {"more", 1}}).first, 400);
  // The database lies inside the folder, so the server stops before the folder is removed.
  server.Stop();
  std::filesystem::remove_all(folder);
}

TEST(GameServerLevelsTest, TheCatalogueListsEveryLevelWithItsListingTextsAndGrades) {
  const auto folder = std::filesystem::temp_directory_path() / ("tw_game_server_catalogue_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string db = (folder / "server.db").string();
  std::ofstream(folder / "thumb.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE0 jpeg", 9);
  // textKeyA and textKeyB come back from the catalogue as title and description. The quotes and
  // apostrophe check the escaping on the way out.
  std::ofstream(folder / "old.json") << R"({"levelId":"old","textKeyA":"It's \"old\"","textKeyB":"first"})";
  std::ofstream(folder / "new.json") << R"({"levelId":"new","textKeyA":"New","textKeyB":"second"})";
  std::string error;
  // The braced values return as authorId, source and badge. This level has to be added first,
  // because the test later expects the newer one to have the higher order.
  ASSERT_TRUE(GameServer::AddLevel(db, folder / "old.json", folder / "thumb.jpg", {"pf-author", 1, true}, error)) << error;
  ASSERT_TRUE(GameServer::AddLevel(db, folder / "new.json", folder / "thumb.jpg", {"pf-other", 5, false}, error)) << error;
  // Ties a display name to the author's PlayFab id, and the catalogue returns it as availability.
  // pf-other gets no session, so its level shows an empty text there.
  GameServerStore(db).StoreSession("account-1", "pf-author", "Author \"A\"");

  GameServer::Options options;
  options.dbPath = db;
  GameServer server(options);
  ASSERT_TRUE(server.Start(error)) << error;
  httplib::Client client("127.0.0.1", server.Port());
  auto post = [&](const std::string& path, const std::string& body) {
    const auto result = client.Post(path, body, "text/plain");
    return std::make_pair(result ? result->status : 0, result ? result->body : std::string());
  };
  // p1 votes twice, and the order matters: the final 1 replaces the 3. Counting all three votes
  // would give a sum of 6, and keeping p1's first would give 5.
  for (const auto& [player, grade] : std::vector<std::pair<std::string, int>>{{"p1", 3}, {"p2", 2}, {"p1", 1}}) {
    ASSERT_EQ(post("/ratings/vote", Json{{"levelId", "old"}, {"playFabId", player}, {"grade", grade}}.dump()).first, 200);
  }
  const auto [status, text] = post("/levels/catalogue", Json{{"playFabId", "pf-author"}, {"listing", 1}}.dump());
  ASSERT_EQ(status, 200);
  const Json entries = Json::parse(text).at("entries");
  // Must be an ASSERT: indexing a const JSON array past its end is undefined, so the test cannot
  // go on with fewer than two entries.
  ASSERT_EQ(entries.size(), 2u);
  const Json& newer = entries[0];  // by level id
  const Json& older = entries[1];
  EXPECT_EQ(older.at("levelId"), "old");
  EXPECT_EQ(older.at("authorId"), "pf-author");
  EXPECT_EQ(older.at("title"), "It&apos;s &quot;old&quot;");
  EXPECT_EQ(older.at("description"), "first");
  EXPECT_EQ(older.at("availability"), "Author &quot;A&quot;");
  EXPECT_EQ(older.at("source"), 1);
  EXPECT_EQ(older.at("badge"), true);
  EXPECT_EQ(older.at("ratingSum"), 3);  // p1's vote replaced: 1 + 2
  EXPECT_EQ(older.at("ratingCount"), 2);
  EXPECT_EQ(newer.at("levelId"), "new");
  EXPECT_EQ(newer.at("source"), 5);
  EXPECT_EQ(newer.at("availability"), "");
  EXPECT_EQ(newer.at("ratingCount"), 0);
  EXPECT_GT(newer.at("order").get<int>(), older.at("order").get<int>());  // shared later: higher

  // In turn: listing missing, a number as the player id, an extra member and text cut off in the
  // middle.
  EXPECT_EQ(post("/levels/catalogue", Json{{"playFabId", "pf"}}.dump()).first, 400);
  EXPECT_EQ(post("/levels/catalogue", Json{{"playFabId", 3}, {"listing", 1}}.dump()).first, 400);
  EXPECT_EQ(post("/levels/catalogue", Json{{"playFabId", "pf"}, {"listing", 1}, {"more", 1}}.dump()).first, 400);
  EXPECT_EQ(post("/levels/catalogue", "{\"playFabId\":").first, 400);
  server.Stop();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tools
