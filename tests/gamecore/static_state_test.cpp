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
  EXPECT_TRUE(std::all_of(firstGame, names.end(), [](const std::string& n) { return n.starts_with("gamecore::"); }));
  EXPECT_NE(std::find(firstGame, names.end(), "gamecore::HexGridRegistry"), names.end());
  engine::StaticReset::ResetAll();
}

}  // namespace
}  // namespace gamecore
