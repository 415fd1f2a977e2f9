// SlowEffect: the first slow already takes the host's stronger factor, a stronger second slow
// changes the speed at once, the longer time left wins, and upgrade 15 pauses regeneration.
#include "gamecore/combat/slow_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamecore/combat/regeneration_effect.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Applies slows from hosts with chosen upgrades and reads the creature's speed at once, or after
// enough frames for the slow to run out. A creature starts at speed 5, and its movement component
// has to follow the change.
class SlowEffectTest : public testing::CombatTest {
 protected:
  UpgradeHost& Host(const std::vector<int>& upgrades) { return *MakeAttacker(upgrades)->GetOwner(); }
};

TEST_F(SlowEffectTest, AFirstSlowUsesTheHostsFactorAndItsEndGivesTheSpeedBack) {
  Creature* creature = Spawn(10.0);
  SlowEffect* slow = creature->GetTimedEffect<SlowEffect>();
  slow->Apply(0, Host({9}));
  EXPECT_FLOAT_EQ(creature->speed, 5.0f * 0.625f);
  EXPECT_FLOAT_EQ(creature->movement->speed, creature->speed);
  StepFrames(80, kFrame);
  EXPECT_FALSE(slow->IsRunning());
  EXPECT_FLOAT_EQ(creature->speed, 5.0f);
  // The factor goes back to its base as well, so a later slow doesn't start from this host's
  // stronger one.
  EXPECT_EQ(slow->factor, SlowEffect::kBaseFactor);
}

TEST_F(SlowEffectTest, AStrongerSlowOnARunningOneActsAtOnceAndKeepsTheLongerTime) {
  Creature* creature = Spawn(10.0);
  SlowEffect* slow = creature->GetTimedEffect<SlowEffect>();
  slow->Apply(0, Host({14}));
  EXPECT_FLOAT_EQ(creature->speed, 3.75f);
  slow->Apply(0, Host({11}));
  // Taken from the unslowed 5, giving 1.875; applied on top of the running slow it would be 3.75 *
  // 0.375, about 1.41.
  EXPECT_FLOAT_EQ(creature->speed, 5.0f * 0.375f);
  EXPECT_EQ(slow->timeLeft, 12.5f);
}

TEST_F(SlowEffectTest, Upgrade15StopsRegenerationForTheSlowOnly) {
  Creature* creature = Spawn(10.0);
  auto& regeneration = static_cast<RegenerationEffect&>(creature->AddEffect(std::make_unique<RegenerationEffect>(1.0f)));
  SlowEffect* slow = creature->GetTimedEffect<SlowEffect>();
  slow->Apply(0, Host({15}));
  // No frame has run: the pause begins within Apply itself.
  EXPECT_FALSE(regeneration.IsActive());
  StepFrames(80, kFrame);
  EXPECT_TRUE(regeneration.IsActive());
  EXPECT_FALSE(slow->regenerationSuspended);
}

}  // namespace
}  // namespace gamecore
