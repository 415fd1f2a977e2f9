// The static-state reset list: one entry per name, engine entries first, scopes kept apart.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace engine {
namespace {

int levelResets = 0;
int duplicateResets = 0;
int applicationResets = 0;
void ResetLevelProbe() { ++levelResets; }
void ResetDuplicateProbe() { ++duplicateResets; }
void ResetApplicationProbe() { ++applicationResets; }
void ResetGameProbe() {}

// No runtime here: resetting the application scope also puts back the log handler a fixture
// would have installed.
TEST(StaticResetTest, EngineFirstOneEntryPerNameAndScopesApart) {
  StaticReset::RegisterEngine();
  // What a game registers after the engine.
  StaticReset::Register("game::Probe", ResetScope::Application, &ResetGameProbe);
  StaticReset::Register("test::LevelProbe", ResetScope::Level, &ResetLevelProbe);
  StaticReset::Register("test::LevelProbe", ResetScope::Application, &ResetDuplicateProbe);
  StaticReset::Register("test::ApplicationProbe", ResetScope::Application, &ResetApplicationProbe);
  StaticReset::RegisterEngine();  // a second call adds nothing

  const std::vector<std::string> names = StaticReset::Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "engine::Debug");
  EXPECT_EQ(std::count(names.begin(), names.end(), "engine::Time"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "test::LevelProbe"), 1);
  const auto firstGame = std::find_if(names.begin(), names.end(),
                                      [](const std::string& n) { return !n.starts_with("engine::"); });
  ASSERT_NE(firstGame, names.end());
  EXPECT_EQ(*firstGame, "game::Probe");
  EXPECT_TRUE(std::none_of(firstGame, names.end(),
                           [](const std::string& n) { return n.starts_with("engine::"); }))
      << "the engine's own statics come before the game's";

  levelResets = duplicateResets = applicationResets = 0;
  Time::SetTimeScale(0.5f);
  StaticReset::ResetScope(ResetScope::Level);
  EXPECT_EQ(levelResets, 1);
  EXPECT_EQ(applicationResets, 0);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f) << "a level reset leaves application state alone";
  StaticReset::ResetScope(ResetScope::Application);
  EXPECT_EQ(levelResets, 1);
  EXPECT_EQ(applicationResets, 1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  StaticReset::ResetAll();
  EXPECT_EQ(levelResets, 2);
  EXPECT_EQ(applicationResets, 2);
  EXPECT_EQ(duplicateResets, 0) << "a second registration of a name is ignored";
}

}  // namespace
}  // namespace engine
