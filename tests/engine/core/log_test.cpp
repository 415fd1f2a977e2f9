// The log: handlers, the main-thread stream and the context text.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Checks where a logged message goes: through the installed handler to the printer and, if it was
// logged on the main thread, on to the listeners of Application::LogMessageReceived().
// UseDefaultHandler must come first in a test that watches the stream, since it installs the
// default handler and a printer that fills printed. TearDown undoes both before the base fixture
// shuts down.
struct StreamEntry {
  std::string message;
  std::string stack;
  LogType type;
};

class LogTest : public testing::RuntimeTest {
 protected:
  // Routes messages through the default handler (printer silenced) so the stream runs.
  void UseDefaultHandler() {
    // Keeps the handler that was in place so that TearDown can put it back. A second call in one
    // test would store the default handler here and lose the first one.
    previous_ = Debug::SetLogHandler(Debug::DefaultHandler());
    Debug::SetPrinter([this](const LogMessage& m) { printed.push_back(m.message); });
  }
  void TearDown() override {
    // The listeners capture locals of the test body by reference, and those are gone by now, so a
    // message logged later must not reach them.
    Application::LogMessageReceived().RemoveAllListeners();
    // Null when the test never called UseDefaultHandler, and then the handler stays as it is.
    if (previous_) Debug::SetLogHandler(previous_);
    // The printer captures this, so it must go before the fixture does.
    Debug::SetPrinter(nullptr);
    testing::RuntimeTest::TearDown();
  }
  std::vector<std::string> printed;

 private:
  std::shared_ptr<LogHandler> previous_;
};

TEST_F(LogTest, StreamCarriesTypeNumbersAndContext) {
  UseDefaultHandler();
  std::vector<StreamEntry> seen;
  Application::LogMessageReceived().Add(
      Event<const std::string&, const std::string&, LogType>::Listener::Lambda(
          [&](const std::string& m, const std::string& s, LogType t) { seen.push_back({m, s, t}); }));
  {
    // Lives only for this block, so the first message gets its text as the stack.
    LogContext context("Update of /go (Thing)");
    Debug::LogError("bad");
  }
  Debug::LogWarning("careful");
  Debug::LogException(std::runtime_error("thrown"));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(static_cast<int>(seen[0].type), 0);
  EXPECT_EQ(seen[0].stack, "Update of /go (Thing)\n");
  EXPECT_EQ(static_cast<int>(seen[1].type), 2);
  EXPECT_EQ(static_cast<int>(seen[2].type), 4);
  EXPECT_EQ(seen[2].message, "runtime_error: thrown");
  EXPECT_EQ(printed.size(), 3u);
}

TEST_F(LogTest, WorkerThreadMessagesArePrintedButNotStreamed) {
  UseDefaultHandler();
  int streamed = 0;
  Application::LogMessageReceived().Add(
      Event<const std::string&, const std::string&, LogType>::Listener::Lambda(
          [&](const std::string&, const std::string&, LogType) { ++streamed; }));
  // The join ends the worker before the checks, so both values can be read without a lock.
  std::thread([] { Debug::Log("from worker"); }).join();
  EXPECT_EQ(streamed, 0);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], "from worker");
}

TEST_F(LogTest, ListenerThatLogsDoesNotRecurse) {
  UseDefaultHandler();
  int calls = 0;
  Application::LogMessageReceived().Add(
      Event<const std::string&, const std::string&, LogType>::Listener::Lambda(
          [&](const std::string&, const std::string&, LogType) {
            ++calls;
            // Logged while the listener is running: it is printed but not streamed, so calls stays
            // at 1.
            Debug::Log("echo");
          }));
  Debug::Log("first");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(printed, (std::vector<std::string>{"first", "echo"}));
}

TEST_F(LogTest, HandlerCanBeReplacedAndRestored) {
  class Counter : public LogHandler {
   public:
    int count = 0;
    void Handle(const LogMessage&, const Object*) override { ++count; }
  };
  auto counter = std::make_shared<Counter>();
  auto previous = Debug::SetLogHandler(counter);
  Debug::LogError("counted, not captured");
  Debug::SetLogHandler(previous);
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(harness().CountLogs(LogType::Error, "counted"), 0);
}

}  // namespace
}  // namespace engine
