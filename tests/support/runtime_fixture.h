// Engine test support: a fresh runtime per test, frame stepping, captured logs and the checks
// that keep tests honest (undeclared errors, missing expected logs, leaked objects and
// listeners). It knows only the engine; the game's fixture (game_fixture.h) adds the game's
// static state and content through the settings' hooks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine::testing {

// Collects every message logged while a harness is open.
class CapturingLogHandler : public LogHandler {
 public:
  void Handle(const LogMessage& message, const Object* context) override;
  std::vector<LogMessage> Messages() const;

 private:
  mutable std::mutex mutex_;
  std::vector<LogMessage> messages_;
};

// The runtime around one test, without GoogleTest: Finish() returns what went wrong, so the
// checks themselves can be tested.
class RuntimeHarness {
 public:
  struct Settings {
    // Fixed host clock: 2026-01-01T00:00:00Z unless changed.
    std::chrono::system_clock::time_point utcNow =
        std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    // Registers further static state into the reset list, before the first reset.
    std::function<void()> registerStaticState;
    // Registers content once the runtime exists.
    std::function<void()> registerContent;
  };

  RuntimeHarness();
  explicit RuntimeHarness(Settings settings);
  ~RuntimeHarness();
  RuntimeHarness(const RuntimeHarness&) = delete;
  RuntimeHarness& operator=(const RuntimeHarness&) = delete;

  Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  void StepFrames(int count, double dt = 1.0 / 60.0);
  // Steps until predicate holds (checked before each frame); false at the cap.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames, double dt = 1.0 / 60.0);

  // Declares that a message of type containing substring will be logged `times` times.
  void ExpectLog(LogType type, std::string substring, int times = 1);
  int CountLogs(LogType type, const std::string& substring) const;
  std::vector<LogMessage> Logs() const { return log_->Messages(); }

  // Tears the runtime down and returns every problem found (empty: all good).
  std::vector<std::string> Finish();

 private:
  struct Expectation {
    LogType type;
    std::string substring;
    int times;
  };

  Settings settings_;
  std::filesystem::path dataFolder_;
  std::shared_ptr<CapturingLogHandler> log_;
  std::shared_ptr<LogHandler> previousHandler_;
  std::unique_ptr<Runtime> runtime_;
  std::vector<Expectation> expectations_;
  std::size_t objectsBefore_ = 0;
  std::size_t coroutineFramesBefore_ = 0;
  bool finished_ = false;
};

// GoogleTest fixture over the harness.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The settings each test's harness is made with; a fixture on top adds its hooks.
  virtual RuntimeHarness::Settings HarnessSettings() const { return {}; }

  RuntimeHarness& harness() { return *harness_; }
  Runtime& runtime() { return harness_->runtime(); }
  void StepFrames(int count, double dt = 1.0 / 60.0) { harness_->StepFrames(count, dt); }
  // Fails the test, naming the predicate, when it does not hold within maxFrames.
  void StepUntil(const std::function<bool()>& predicate, int maxFrames, const char* what,
                 double dt = 1.0 / 60.0);
  void ExpectLog(LogType type, std::string substring, int times = 1) {
    harness_->ExpectLog(type, std::move(substring), times);
  }

 private:
  std::unique_ptr<RuntimeHarness> harness_;
};

#define TW_STEP_UNTIL(predicate, maxFrames) StepUntil([&] { return (predicate); }, maxFrames, #predicate)

// Records the hooks it receives as "name:Hook" into a shared journal.
class ProbeComponent : public Component {
 public:
  std::string label = "probe";
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  // Optional action run inside Update.
  std::function<void(ProbeComponent&)> onUpdate;

  int updates = 0;

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    ++updates;
    Record("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* hook) { journal->push_back(label + ":" + hook); }
};

}  // namespace engine::testing
