// Test support: the harness and the fixture.
#include "tests/support/runtime_fixture.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"

namespace engine::testing {

// Wraps one engine runtime in the setup and checks a test needs. The harness constructor resets
// static state, notes how many objects and coroutine frames are alive, installs the capturing log
// handler and builds the Runtime. Finish destroys the runtime, compares against those counts,
// matches the captured messages with the ExpectLog declarations and puts the previous log handler
// back. RuntimeTest makes one harness per test and turns each string from Finish into a test
// failure.
void CapturingLogHandler::Handle(const LogMessage& message, const Object*) {
  std::lock_guard lock(mutex_);
  messages_.push_back(message);
}

std::vector<LogMessage> CapturingLogHandler::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

RuntimeHarness::RuntimeHarness() : RuntimeHarness(Settings{}) {}

RuntimeHarness::RuntimeHarness(Settings settings) : settings_(settings) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwell-test-XXXXXX").string();
  // mkdtemp replaces the six X's inside the buffer itself, so pattern holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
  dataFolder_ = pattern;

  StaticReset::RegisterEngine();
  // The hook runs between the engine's registration and ResetAll, so state it registers is part of
  // this first reset too.
  if (settings_.registerStaticState) settings_.registerStaticState();
  StaticReset::ResetAll();
  // Both counts are taken after the reset; whatever the reset frees would otherwise raise the
  // baseline and hide a later leak of the same size.
  objectsBefore_ = ObjectTable::LiveCount();
  coroutineFramesBefore_ = Coroutine::LiveFrameCount();
  log_ = std::make_shared<CapturingLogHandler>();
  previousHandler_ = Debug::SetLogHandler(log_);

  RuntimeOptions options;
  options.dataFolder = dataFolder_;
  const auto now = settings_.utcNow;
  // Captures a copy of the time, so the runtime sees one fixed instant however many frames are
  // stepped.
  options.utcClock = [now] { return now; };
  runtime_ = std::make_unique<Runtime>(options);
  if (settings_.registerContent) settings_.registerContent();
}

RuntimeHarness::~RuntimeHarness() {
  // The problems are dropped here, so a caller that wants them has to call Finish itself before
  // the harness goes away.
  if (!finished_) Finish();
}

void RuntimeHarness::StepFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) runtime_->StepFrame(dt);
}

// Steps at most maxFrames frames but tests the predicate once more after the last. With maxFrames
// 3 that is up to four tests, and with 0 it is a single test and no frame.
bool RuntimeHarness::StepUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    runtime_->StepFrame(dt);
  }
  return predicate();
}

void RuntimeHarness::ExpectLog(LogType type, std::string substring, int times) {
  expectations_.push_back(Expectation{type, std::move(substring), times});
}

// Counting does not declare anything: an error counted here still needs an ExpectLog, or Finish
// reports it.
int RuntimeHarness::CountLogs(LogType type, const std::string& substring) const {
  int count = 0;
  for (const auto& m : log_->Messages()) {
    if (m.type == type && m.message.find(substring) != std::string::npos) ++count;
  }
  return count;
}

std::vector<std::string> RuntimeHarness::Finish() {
  std::vector<std::string> problems;
  if (finished_) return problems;
  finished_ = true;

  // Goes before the checks, which look for what outlives the runtime. The capturing handler is
  // still installed, so messages logged during this teardown are checked as well.
  runtime_.reset();

  // The counts are unsigned, so min keeps the difference from wrapping: 3 alive now against 5
  // before gives 3 - 3 = 0.
  const std::size_t leaked = ObjectTable::LiveCount() - std::min(ObjectTable::LiveCount(), objectsBefore_);
  if (leaked > 0) {
    std::ostringstream text;
    text << leaked << " engine object(s) outlived the runtime:";
    ObjectTable::ForEachLive([&](Object& o) { text << " '" << o.Name() << "' (" << o.TypeName() << ")"; });
    problems.push_back(text.str());
  }
  const std::size_t frames = Coroutine::LiveFrameCount();
  if (frames > coroutineFramesBefore_) {
    problems.push_back(std::to_string(frames - coroutineFramesBefore_) +
                       " coroutine frame(s) outlived the runtime");
  }
  for (const EventBase* event : EventBase::StaticEvents()) {
    if (event->ListenerCount() > 0) {
      problems.push_back("static event " + event->StaticName() + " still has " +
                         std::to_string(event->ListenerCount()) + " listener(s)");
    }
  }

  // Match declared logs, then report what is left on either side.
  std::vector<LogMessage> messages = log_->Messages();
  // Each message can satisfy only one expectation. If an error is expected twice and logged three
  // times, the first two are marked and the third is reported as undeclared below.
  std::vector<bool> used(messages.size(), false);
  for (const auto& e : expectations_) {
    int found = 0;
    for (std::size_t i = 0; i < messages.size() && found < e.times; ++i) {
      if (!used[i] && messages[i].type == e.type &&
          messages[i].message.find(e.substring) != std::string::npos) {
        used[i] = true;
        ++found;
      }
    }
    if (found < e.times) {
      problems.push_back(std::string("expected ") + std::to_string(e.times) + " " +
                         LogTypeName(e.type) + " log(s) containing '" + e.substring +
                         "', saw " + std::to_string(found));
    }
  }
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const LogType t = messages[i].type;
    // Plain logs and warnings need no declaration, though a test may still expect them.
    if (used[i] || t == LogType::Log || t == LogType::Warning) continue;
    problems.push_back(std::string("undeclared ") + LogTypeName(t) + " log: " +
                       messages[i].message + (messages[i].stackTrace.empty() ? "" : "\n  at ") +
                       messages[i].stackTrace);
  }

  Debug::SetLogHandler(previousHandler_);
  StaticReset::ResetAll();
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing, which matters because
  // the destructor can be the caller.
  std::filesystem::remove_all(dataFolder_, ec);
  return problems;
}

// HarnessSettings is virtual and is called here rather than in a constructor, so an override in a
// derived fixture takes effect.
void RuntimeTest::SetUp() { harness_ = std::make_unique<RuntimeHarness>(HarnessSettings()); }

void RuntimeTest::TearDown() {
  for (const auto& problem : harness_->Finish()) ADD_FAILURE() << problem;
  harness_.reset();
}

void RuntimeTest::StepUntil(const std::function<bool()>& predicate, int maxFrames,
                            const char* what, double dt) {
  if (!harness_->StepUntil(predicate, maxFrames, dt)) {
    ADD_FAILURE() << "StepUntil: '" << what << "' still false after " << maxFrames << " frames";
  }
}

}  // namespace engine::testing
