// CorrosionEffect: armour worn by a fraction of the maximum per game-clock second, the reset at
// its end, rates that add up under upgrade 18 and the side damage of upgrade 20.
#include "gamecore/combat/corrosion_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/shield_effect.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Corrodes armoured creatures and compares armour value, hit points and rate with sums worked out
// by hand. A test spawns the creature, adds the armour, gets the creature's CorrosionEffect and
// calls Apply; the wear itself happens in StepFrames. kFrame is a sixteenth of a second, so 16
// frames make one second of a rate.
class CorrosionEffectTest : public testing::CombatTest {
 protected:
  ArmourEffect* Armour(Creature& creature, double fraction) {
    // The creature takes over the effect with the unique_ptr, so the returned pointer is borrowed.
    return static_cast<ArmourEffect*>(&creature.AddEffect(std::make_unique<ArmourEffect>(fraction)));
  }
};

TEST_F(CorrosionEffectTest, ItWearsAQuarterPointAFrameOffA200PointCreatureAndResetsAtItsEnd) {
  Creature* creature = Spawn(200.0);
  ArmourEffect* armour = Armour(*creature, 0.5);
  AttackerBase* attacker = MakeAttacker();
  CorrosionEffect* corrosion = creature->GetTimedEffect<CorrosionEffect>();
  corrosion->Apply(5, *attacker);
  EXPECT_EQ(corrosion->creditedAttacker.Get(), attacker);
  StepFrames(1, kFrame);
  // Armour starts at 0.5 * 200 = 100, and one frame takes 200 * 0.02 / 16 = 0.25.
  EXPECT_NEAR(armour->armourValue, 99.75, 1e-9);
  EXPECT_EQ(creature->hitPoints, 200.0);
  // By frame 160, ten seconds in, the run is over and 160 * 0.25 = 40 points are gone.
  StepFrames(159, kFrame);
  EXPECT_FALSE(corrosion->IsRunning());
  EXPECT_NEAR(armour->armourValue, 60.0, 1e-6);
  EXPECT_EQ(corrosion->rate, CorrosionEffect::kBaseRate);
  EXPECT_EQ(corrosion->creditedAttacker.Get(), nullptr);
  EXPECT_EQ(corrosion->sideDamage, 0.5);
  EXPECT_FALSE(creature->corrosionVisual->ActiveSelf());
}

TEST_F(CorrosionEffectTest, TwoApplicationsUnderUpgrade18AddUpAndTheSideDamageOutlivesTheRun) {
  Creature* creature = Spawn(200.0);
  ArmourEffect* armour = Armour(*creature, 0.5);
  AttackerBase* attacker = MakeAttacker({18, 20});
  CorrosionEffect* corrosion = creature->GetTimedEffect<CorrosionEffect>();
  corrosion->Apply(5, *attacker);
  corrosion->Apply(5, *attacker);
  EXPECT_NEAR(corrosion->rate, 0.08, 1e-12);
  EXPECT_EQ(corrosion->sideDamage, 1.25);
  StepFrames(1, kFrame);
  // 200 * 0.08 / 16 is a whole point in one frame.
  EXPECT_NEAR(armour->armourValue, 99.0, 1e-9);
  // Side damage of 1.25 a second, less the armour's half.
  EXPECT_NEAR(creature->hitPoints, 200.0 - 1.25 / 16.0 * (1.0 - armour->fraction), 1e-9);
  StepFrames(160, kFrame);
  EXPECT_EQ(corrosion->rate, CorrosionEffect::kBaseRate);
  EXPECT_EQ(corrosion->sideDamage, 1.25);
}

TEST_F(CorrosionEffectTest, AShieldThatIsUpKeepsTheArmourButNotTheSideDamage) {
  Creature* creature = Spawn(100.0);
  ArmourEffect* armour = Armour(*creature, 0.5);
  creature->AddEffect(std::make_unique<ShieldEffect>(0.5f));
  creature->GetTimedEffect<CorrosionEffect>()->Apply(0, *MakeAttacker({20}));
  StepFrames(16, kFrame);
  EXPECT_EQ(armour->armourValue, 50.0);
  // One second of side damage at 0.5 passes the shield and is halved by the armour, which leaves
  // 99.75.
  EXPECT_NEAR(creature->hitPoints, 100.0 - 0.5 * 0.5, 1e-6);
}

}  // namespace
}  // namespace gamecore
