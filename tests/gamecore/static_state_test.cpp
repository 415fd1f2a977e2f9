// The game's static state: every entry is the game's, registered after the engine's own.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/static_reset.h"
#include "gamecore/static_state.h"

namespace gamecore {
namespace {

TEST(StaticStateTest, TheGamesEntriesFollowTheEngines) {
  engine::StaticReset::RegisterEngine();
  RegisterStaticState();
  const std::vector<std::string> names = engine::StaticReset::Names();
  const auto firstGame = std::find_if(names.begin(), names.end(),
                                      [](const std::string& n) { return !n.starts_with("engine::"); });
  ASSERT_NE(firstGame, names.end());
  // The game's own state, and the platform stand-ins' state that the game resets with it.
  EXPECT_TRUE(std::all_of(firstGame, names.end(), [](const std::string& n) {
    return n.starts_with("gamecore::") || n.starts_with("playfab::") || n.starts_with("steam::") ||
           n.starts_with("discord::") || n.starts_with("keel::");
  }));
  EXPECT_NE(std::find(firstGame, names.end(), "gamecore::HexGridRegistry"), names.end());
  engine::StaticReset::ResetAll();
}

}  // namespace
}  // namespace gamecore
