// CreatureSpeedFactor: 0.1 more per game-clock second while touched, and the speed given back
// 2 game-clock seconds after the last touch.
#include "gamecore/combat/creature_speed_factor.h"

#include <gtest/gtest.h>

#include "gamecore/core/game_clock.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class CreatureSpeedFactorTest : public testing::CombatTest {};

TEST_F(CreatureSpeedFactorTest, TouchesKeepItGrowingAndTwoSecondsAfterTheLastTheSpeedIsBack) {
  Creature* creature = Spawn(10.0, {{0, 0, 0}, {1000, 0, 0}});
  auto* factor = creature->GetGameObject().AddComponent<CreatureSpeedFactor>();
  const engine::Ref<CreatureSpeedFactor> ref(factor);
  for (int i = 0; i < 32; ++i) {
    factor->refreshTime = GameClock::GetGameTime();
    StepFrames(1, kFrame);
  }
  EXPECT_NEAR(factor->factor, 1.2f, 1e-4f);
  EXPECT_NEAR(creature->speed, 5.0f * factor->factor, 1e-4f);
  StepFrames(40, kFrame);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_NEAR(creature->speed, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace gamecore
