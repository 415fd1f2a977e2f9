// A signed-on Steam back-end on the stand-in for the online-service tests. Callers reset
// steam::Environment in their tear-down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "gamecore/platform/steam_platform.h"
#include "sdk/steam/environment.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore::testing {

inline constexpr std::uint64_t kTestSteamId = 76561198000000042ULL;

// The back-end in its own object, signed on after one frame; the stand-in's folder lies in the
// test's data folder.
inline SteamPlatform* StartSteam(engine::testing::RuntimeHarness& harness,
                                 const std::vector<std::string>& leaderboards = {}) {
  steam::Options options;
  options.mode = steam::Mode::Running;
  options.folder = harness.DataFolder() / "steam";
  options.steamId = kTestSteamId;
  options.personaName = "Ünal";
  options.leaderboards = leaderboards;
  steam::Environment::Configure(options);
  auto* platform = engine::GameObject::Create("Steam")->AddComponent<SteamPlatform>();
  platform->AppId = 2455110;
  harness.StepFrames(1);
  return platform;
}

inline std::filesystem::path SteamFolder(engine::testing::RuntimeHarness& harness) {
  return harness.DataFolder() / "steam";
}

}  // namespace gamecore::testing
