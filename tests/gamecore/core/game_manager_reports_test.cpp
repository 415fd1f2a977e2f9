// The error reports: the log handler's filtering, escaping and once-per-run list, the report's
// body, its host (the game manager, else the bootstrapper) and the endpoint setting, against a
// loopback server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/input/input_state.h"
#include "gamecore/platform/account_service.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore {
namespace {

using engine::LogType;
using engine::testing::LoopbackHttpServer;

// Sends error reports to a loopback HTTP server and checks what arrives. A text gets there in two
// ways: through the log event, whose handler filters, escapes and records it before sending, or
// through a direct call that bypasses the record. The fixture points the static report address at
// its own server before each test, and a test without a manager or bootstrapper has no host for
// the post. Reports() steps frames until enough requests are in and returns their parsed bodies.
class GameManagerReportsTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A fixed version lets a test compare the report's version field with a literal.
    engine::Application::SetVersion("1.2.3");
    GameManager::ErrorReportUrl() = server.Url("/report");
  }
  void TearDown() override {
    InputState::Shutdown();
    GameTest::TearDown();
  }
  GameManager* Manager() { return engine::GameObject::Create("services")->AddComponent<GameManager>(); }
  // Steps until the server has seen `count` reports, then a few frames more so that a late one
  // would show.
  std::vector<nlohmann::ordered_json> Reports(std::size_t count) {
    // The wait ends at the wanted count or above it, so callers must still check the size of the
    // result to catch a surplus report.
    EXPECT_TRUE(testing::StepWhileTransferring(harness(), [&] { return server.RequestCount() >= count; }));
    // Five rounds add 0.5 seconds of game time and at least 10 milliseconds of real time, as a
    // transfer needs the clock to run as well as frames.
    for (int i = 0; i < 5; ++i) {
      StepFrames(1, 0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<nlohmann::ordered_json> bodies;
    for (const auto& request : server.Requests()) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.path, "/report");
      // The ordered JSON type keeps the keys as they were sent; the default type would sort them
      // and hide a wrong field order.
      bodies.push_back(nlohmann::ordered_json::parse(request.body));
    }
    return bodies;
  }
  // Raises the log event directly, so a text reaches only the listeners added to it, with exactly
  // the trace and type given.
  static void Log(const std::string& message, const std::string& trace, LogType type) {
    engine::Application::LogMessageReceived().Raise(message, trace, type);
  }

  LoopbackHttpServer server;
};

TEST(GameManagerReportEscape, TheChainUnifiesLineBreaksAndQuotesAndIsIdempotent) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The last case joins all the rules. The \r\n pair becomes one separator and the lone \n
  // another, the tab becomes a space, the quote an apostrophe and the backslash a slash. Handling
  // \n before the pair would leave a stray \r behind.
  const Case cases[] = {
      {"a\r\nb", "a | b"},
      {"a\nb", "a | b"},
      {"say \"hi\"", "say 'hi'"},
      {"C:\\dir\\file", "C:/dir/file"},
      {"a\tb", "a b"},
      {"plain", "plain"},
      {"\r\n\n\t\"\\", " |  |  '/"},
  };
  for (const Case& c : cases) {
    const std::string once = GameManager::EscapeReportText(c.in);
    EXPECT_EQ(once, c.out) << c.in;
    // No replacement contains a character that is itself replaced, so a second pass has nothing to
    // change.
    EXPECT_EQ(GameManager::EscapeReportText(once), once) << c.in;
  }
}

TEST_F(GameManagerReportsTest, TheSameErrorEveryFrameIsPostedOnceWithItsFourFieldsInOrder) {
  Manager();
  // No bootstrapper exists in this test, so the handler is added to the log event by hand.
  engine::Application::LogMessageReceived().Add(&GameManager::OnLogMessage);
  auto* account = engine::GameObject::Create("account")->AddComponent<AccountService>();
  account->CustomId = 4711;
  for (int frame = 0; frame < 100; ++frame) {
    Log("NullReference in \"Tile\"", "Update of Tile\nat Board", LogType::Error);
    StepFrames(1, 0.02);
  }
  const auto bodies = Reports(1);
  ASSERT_EQ(bodies.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : bodies[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"account", "version", "text", "count"}));
  EXPECT_EQ(bodies[0]["account"], 4711);
  EXPECT_EQ(bodies[0]["version"], "1.2.3") << "no version label: the application's version";
  // Message and trace are joined by the same separator that replaces line breaks, so the one \n in
  // the trace yields the second bar.
  EXPECT_EQ(bodies[0]["text"], "NullReference in 'Tile' | Update of Tile | at Board");
  // The count is 1 although the error was raised 100 times.
  EXPECT_EQ(bodies[0]["count"], 1);
  EXPECT_EQ(GameManager::ReportedTexts().size(), 1u);
}

TEST_F(GameManagerReportsTest, WhatTheHandlerSendsByTypeIgnoreListAndLineBreaks) {
  Manager();
  Log("just a warning", "", LogType::Warning);
  Log("just a line", "", LogType::Log);
  Log(std::string(core_names::kUploadFailedPrefix) + "Couldn't connect to server", "", LogType::Error);
  Log("network: Connection refused", "", LogType::Exception);
  EXPECT_TRUE(GameManager::ReportedTexts().empty()) << "ignored texts are not recorded either";
  engine::Application::LogMessageReceived().Add(&GameManager::OnLogMessage);
  Log("just a warning", "", LogType::Warning);
  Log("just a line", "", LogType::Log);
  // Errors and exceptions are types that do get reported, so this text and the next are held back
  // by their wording alone.
  Log(std::string(core_names::kFetchFailedPrefix) + "Timeout was reached", "", LogType::Error);
  Log("network: Connection refused", "", LogType::Exception);
  // Gives a post started by mistake the time to reach the server before the count is expected to
  // be zero.
  StepFrames(3, 0.1);
  EXPECT_TRUE(GameManager::ReportedTexts().empty());
  EXPECT_EQ(server.RequestCount(), 0u);

  // One fault seen with either kind of line break, then an assertion and an exception.
  Log("bad index", "frame 1\r\nframe 2", LogType::Error);
  Log("bad index", "frame 1\nframe 2", LogType::Error);
  Log("check failed", "", LogType::Assert);
  Log("thrown", "", LogType::Exception);
  const auto bodies = Reports(3);
  ASSERT_EQ(bodies.size(), 3u);
  // The three posts run side by side: they may arrive in any order.
  std::set<std::string> texts;
  for (const auto& body : bodies) texts.insert(body["text"].get<std::string>());
  // An empty trace still leaves the separator at the end of the text. The size was checked before,
  // so a duplicate could not hide in the set.
  EXPECT_EQ(texts, (std::set<std::string>{"bad index | frame 1 | frame 2", "check failed | ", "thrown | "}));
}

TEST_F(GameManagerReportsTest, DirectReportsAreNotDeduplicatedAndNeedAnEndpointAndAHost) {
  // Without a host the text is dropped, not kept for later: once a manager exists, exactly the two
  // new reports arrive.
  GameManager::SendErrorReport("no host yet");
  StepFrames(3, 0.1);
  EXPECT_EQ(server.RequestCount(), 0u) << "neither a game manager nor a bootstrapper";
  Manager();
  GameManager::SendErrorReport("log-in failed");
  GameManager::SendErrorReport("log-in failed");
  const auto bodies = Reports(2);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1]["text"], "log-in failed");
  EXPECT_TRUE(GameManager::ReportedTexts().empty());

  GameManager::ErrorReportUrl().clear();
  engine::Application::LogMessageReceived().Add(&GameManager::OnLogMessage);
  Log("unsent", "", LogType::Error);
  StepFrames(5, 0.1);
  EXPECT_EQ(server.RequestCount(), 2u) << "no endpoint: nothing goes out";
  // The text is recorded even though there is no address to send it to.
  EXPECT_EQ(GameManager::ReportedTexts(), std::vector<std::string>{"unsent | "}) << "the filtering still ran";
}

TEST_F(GameManagerReportsTest, DuringBootTheBootstrapperHooksTheLogAndHostsTheReport) {
  // Empty scenes under the bootstrapper's own scene names keep a game manager from coming in with
  // them, which leaves the bootstrapper as the only host.
  engine::SceneRegistry::Register(Bootstrapper::kServicesScene, [] {});
  engine::SceneRegistry::Register(Bootstrapper::kDataScene, [] {});
  engine::GameObject::Create("boot")->AddComponent<Bootstrapper>();
  // Raised without stepping a frame, so adding the bootstrapper must by itself have hooked the
  // log.
  Log("boot failed", "Awake of Boot", LogType::Error);
  const auto bodies = Reports(1);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["text"], "boot failed | Awake of Boot");
  EXPECT_EQ(bodies[0]["account"], -1) << "no account service";

  // Destroying the game manager releases the hook.
  GameManager* manager = Manager();
  // The bootstrapper added the hook, yet the manager's destruction removes it. The next error is
  // therefore not recorded and the list stays at one entry.
  engine::Runtime::Current().DestroyImmediate(&manager->GetGameObject());
  Log("after release", "", LogType::Error);
  EXPECT_EQ(GameManager::ReportedTexts().size(), 1u);
}

}  // namespace
}  // namespace gamecore
