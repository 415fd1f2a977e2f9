// A Steam back-end on a stand-in client for the SteamPlatform tests: options of a running user,
// the component in a services object, and waiting for the worker on the wall clock.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "gamecore/platform/steam_platform.h"
#include "sdk/steam/client.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

class SteamPlatformFixture : public GameTest {
 protected:
  static constexpr std::uint32_t kAppId = 2455110;

  void SetUp() override {
    RuntimeTest::SetUp();
    steam::Environment::Reset();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    steam::Environment::Reset();
  }

  steam::Options RunningUser() {
    steam::Options options;
    options.mode = steam::Mode::Running;
    // Inside the test's own temporary folder, so it goes with it.
    options.folder = harness().DataFolder() / "steam";
    options.steamId = 76561198000000042ULL;
    options.personaName = "Ünal";
    options.achievementNames.push_back(SteamPlatform::kAchievementZeroName);
    for (int id = 1; id <= 21; ++id) options.achievementNames.push_back(std::to_string(id));
    options.leaderboards = {"level-1"};
    return options;
  }

  // The component on a fresh object; its Start and first Update run in the next frame.
  SteamPlatform* Make(const steam::Options& options) {
    steam::Environment::Configure(options);
    platform = engine::GameObject::Create("Services")->AddComponent<SteamPlatform>();
    platform->AppId = kAppId;
    return platform;
  }

  // Signed on after one frame.
  SteamPlatform* MakeSignedOn() {
    Make(RunningUser());
    StepFrames(1);
    return platform;
  }

  steam::Client& Steam() { return *steam::Environment::LastClient(); }

  // Frames until the predicate holds, letting the worker run between them.
  bool FramesUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      StepFrames(1);
    }
    return true;
  }

  SteamPlatform* platform = nullptr;
};

}  // namespace gamecore::testing
