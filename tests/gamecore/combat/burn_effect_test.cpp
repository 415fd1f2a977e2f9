// BurnEffect: one hit point per game-clock second for ten seconds, and a restart that keeps the
// time left.
#include "gamecore/combat/burn_effect.h"

#include <gtest/gtest.h>

#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class BurnEffectTest : public testing::CombatTest {};

TEST_F(BurnEffectTest, ABurnTakesTenHitPointsIn160Frames) {
  Creature* creature = Spawn(100.0);
  BurnEffect* burn = creature->GetTimedEffect<BurnEffect>();
  burn->Start(0);
  ASSERT_TRUE(creature->burnVisual->ActiveSelf());
  StepFrames(159, kFrame);
  EXPECT_TRUE(burn->IsRunning());
  EXPECT_NEAR(creature->hitPoints, 100.0 - 159.0 / 16.0, 1e-4);
  // A restart while it runs changes nothing.
  burn->Start(0);
  StepFrames(1, kFrame);
  EXPECT_FALSE(burn->IsRunning());
  EXPECT_FALSE(creature->burnVisual->ActiveSelf());
  EXPECT_NEAR(creature->hitPoints, 90.0, 1e-4);
  StepFrames(5, kFrame);
  EXPECT_NEAR(creature->hitPoints, 90.0, 1e-4);
}

}  // namespace
}  // namespace gamecore
