// Attacker: critical draws, the shield rule, splash, hidden targets and the round bonus.
#include "gamecore/combat/attacker.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class AttackerTest : public testing::CombatTest {
 protected:
  // The upgrades are on the host before the attacker exists, and ResetStats then works out the
  // stats with them in place. A test that sets a trait such as shieldBreaker does so on the
  // returned attacker.
  Attacker* Make(const std::vector<int>& upgrades = {}, engine::Vector3 at = {}) {
    auto* attacker = dynamic_cast<Attacker*>(MakeAttacker(upgrades, at));
    attacker->ResetStats();
    // MakeAttacker sets only the owner and the mount's attacker; the host's own list has to be
    // filled here.
    attacker->GetOwner()->attackers.emplace_back(attacker);
    return attacker;
  }
  // The creature owns the effect, and the reference stays useful only while the effect does. The
  // shield's points are the factor times the hit points: 0.5 of 100 gives 50.
  ShieldEffect& Shield(Creature& creature, float factor) {
    return static_cast<ShieldEffect&>(creature.AddEffect(std::make_unique<ShieldEffect>(factor)));
  }
};

TEST_F(AttackerTest, EveryHitDrawsItsCriticalAndTheHighestTierDecides) {
  Creature* creature = Spawn(100.0);
  // A state whose first draw (state x 100) >> 32 is 25: a critical at 30 %, none at 20 %.
  const std::uint32_t state = static_cast<std::uint32_t>((25ull << 32) / 100 + 1);
  struct Case {
    std::vector<int> upgrades;
    double damage;
  };
  // The chances of several tiers are not added up: with the draw of 25, upgrades 5 and 6 together
  // still give the plain 10, while 5 and 7 give a critical of 10 x 2 = 20.
  const Case cases[] = {{{}, 10.0}, {{5}, 10.0}, {{5, 6}, 10.0}, {{5, 7}, 20.0}};
  for (const Case& c : cases) {
    Attacker* attacker = Make(c.upgrades);
    // Set again for each case, because the draw in BaseDamageFor moves the shared generator on.
    XorShiftRandom::SetState(state);
    EXPECT_EQ(attacker->BaseDamageFor(*creature), c.damage) << c.upgrades.size();
    EXPECT_NE(XorShiftRandom::State(), state);  // drawn even at no chance
  }
}

TEST_F(AttackerTest, ShieldsTakeATenthWithoutTheTraitAndTheFactorWithIt) {
  struct Case {
    std::vector<int> upgrades;
    bool breaker;
    // What the shield loses, not the creature. With the trait, m is 1.5 plain, 2.25 with upgrade
    // 26 and 3 with 27; without the trait, upgrade 27 changes nothing and the shield loses 10 x
    // 0.1 = 1.
    double shieldTakes;
  };
  // 100 hit points, a shield of 50: a hit of 10 hands the shield 10 x m x (0.1 without the trait).
  const Case cases[] = {
      {{}, false, 1.0}, {{27}, false, 1.0}, {{}, true, 15.0}, {{27}, true, 30.0}, {{26}, true, 22.5},
  };
  for (const Case& c : cases) {
    Creature* creature = Spawn(100.0);
    ShieldEffect& shield = Shield(*creature, 0.5f);
    Attacker* attacker = Make(c.upgrades);
    attacker->shieldBreaker = c.breaker;
    const double left = attacker->ModifyDamage(*creature, 10.0);
    EXPECT_NEAR(50.0 - shield.points, c.shieldTakes, 1e-4) << c.breaker << c.upgrades.size();
    // The hit is used up even where the shield lost a single point: the nine tenths it did not
    // take are not passed on to the hit points.
    EXPECT_EQ(left, 0.0);
  }
  // Inside an upgrade-30 host's range, a plain attacker hands 1.2 times as much, and what passes
  // the shield is divided by 1.2.
  Creature* creature = Spawn(100.0);
  ShieldEffect& shield = Shield(*creature, 0.1f);  // 10 points
  Make({30}, {0, 0, 0});
  Attacker* plain = Make({}, {5, 0, 0});
  const double left = plain->ModifyDamage(*creature, 200.0);  // 20 x 1.2 = 24 against 10
  EXPECT_EQ(shield.points, 0.0);
  // The shield takes 10 of the 24 and 14 remain. Only the 1.2 is undone, giving about 11.67; the
  // reduction to a tenth stays in force.
  EXPECT_NEAR(left, 14.0 / 1.2, 1e-4);
}

TEST_F(AttackerTest, SplashReachesBelowTheRadiusButNeverTheTarget) {
  Attacker* attacker = Make({22});
  attacker->preferCrowds = true;
  Creature* target = Spawn(100.0, {}, content::kFeatureCreaturePrefab, {0, 0, 0});
  // The radius lies between 21.2 and 21.22. Target and attacker both stand at the origin, so these
  // distances hold from either.
  Creature* inside = Spawn(100.0, {}, content::kFeatureCreaturePrefab, {21.2f, 0, 0});
  Creature* outside = Spawn(100.0, {}, content::kFeatureCreaturePrefab, {21.22f, 0, 0});
  XorShiftRandom::SetState(0xFFFFFFFFu);  // no critical (the draw is 99)
  attacker->Hit(*target, 1.0f);
  // 90 and not 80: the target takes the direct hit alone, while the creature inside the radius
  // takes the same 10 as splash.
  EXPECT_EQ(target->hitPoints, 90.0);
  EXPECT_EQ(inside->hitPoints, 90.0);
  EXPECT_EQ(outside->hitPoints, 100.0);
}

TEST_F(AttackerTest, AHiddenCreatureIsNoTargetUnlessTheAttackerPrefersFlaggedOnes) {
  Attacker* attacker = Make();
  Creature* hidden = Spawn(100.0);
  auto& flag = static_cast<FlagEffect&>(hidden->AddEffect(std::make_unique<FlagEffect>()));
  flag.shown = true;
  ASSERT_TRUE(flag.IsActive());
  // Put in range by hand, so the frame only has to choose targets, and an empty list means the
  // creature was refused and not that it was out of reach.
  attacker->inRange.emplace_back(hidden);
  StepFrames(1, kFrame);
  EXPECT_TRUE(attacker->targets.empty());
  attacker->preferFlagged = true;
  StepFrames(1, kFrame);
  EXPECT_EQ(attacker->targets.size(), 1u);
}

TEST_F(AttackerTest, GrowingDamageAddsTwoAndItsUpgradeTierEachRound) {
  Attacker* attacker = Make({40, 41});
  // Without the trait a round adds nothing, even though the host already has both growth upgrades.
  SessionController::RoundAdvanced().Raise();
  EXPECT_EQ(attacker->bonusDamage, 0);
  attacker->growingDamage = true;
  SessionController::RoundAdvanced().Raise();
  // One round with the trait: 2 plus 2 for this pair of upgrades. The 4 goes on top of the base
  // damage of 10 and is also the first value of the saved state.
  EXPECT_EQ(attacker->bonusDamage, 4);
  EXPECT_EQ(attacker->GetDamage(), 14.0);
  EXPECT_EQ(attacker->GetState(), (AttackerState{4, 0}));
}

}  // namespace
}  // namespace gamecore
