// Only https and loopback http addresses may carry game-server requests.
#include "gamecore/platform/game_server_address.h"

#include <gtest/gtest.h>

#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using GameServerAddressTest = engine::testing::RuntimeTest;

// MaySend decides on scheme and host together: https goes to any host, http only to a loopback
// one, and other schemes nowhere.
TEST_F(GameServerAddressTest, PlainHttpOnlyOnLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/a", true},        {"HTTPS://example.org", true},
      {"http://127.0.0.1:8080/x", true},      {"http://localhost/x", true},
      {"http://[::1]:9/x", true},             {"http://example.org/x", false},
      {"http://127.0.0.1.example.org/", false}, {"http://127.0.0.1@example.org/", false},
      {"ftp://127.0.0.1/", false},            {"http://10.0.0.1/", false},
  };
  int refused = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(GameServerAddress::MaySend(c.url), c.allowed) << c.url;
    if (!c.allowed) ++refused;
  }
  // Every refusal logs one warning and an allowed address logs none, so the counts must match.
  EXPECT_EQ(harness().CountLogs(engine::LogType::Warning, "request not sent"), refused);
  ExpectLog(engine::LogType::Warning, "request not sent", refused);
}

TEST_F(GameServerAddressTest, BaseIsJoinedWithThePath) {
  // The base ends in a slash and the path begins with one; the join keeps just one of them.
  GameServerAddress::SetBase("http://127.0.0.1:5000/");
  EXPECT_EQ(GameServerAddress::Url("/playtime/report"), "http://127.0.0.1:5000/playtime/report");
}

}  // namespace
}  // namespace gamecore
