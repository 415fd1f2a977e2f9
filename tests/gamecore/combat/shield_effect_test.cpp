// ShieldEffect: the burning blast of a break under upgrade 29, by radius, and its recharge.
#include "gamecore/combat/shield_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/runtime.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/hud/fill_bar.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Breaks shields by handing Absorb more damage than they hold, then looks at who burns and what
// the shield shows. Shield adds the effect to a creature, which owns it from then on; the attacker
// given to Absorb carries the upgrades that decide on the blast and its radius.
class ShieldEffectTest : public testing::CombatTest {
 protected:
  ShieldEffect& Shield(Creature& creature, float factor) {
    return static_cast<ShieldEffect&>(creature.AddEffect(std::make_unique<ShieldEffect>(factor)));
  }
  static bool Burning(const Creature& creature) { return creature.GetTimedEffect<BurnEffect>()->IsRunning(); }
};

TEST_F(ShieldEffectTest, ABreakUnderUpgrade29SetsFireStrictlyInsideTheRadius) {
  struct Case {
    std::vector<int> upgrades;
    float radiusSquared;
  };
  const Case cases[] = {{{29}, 225.0f}, {{29, 21}, 337.5f}, {{29, 22}, 450.0f}, {{29, 23}, 562.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radiusSquared);
    const float r = std::sqrt(c.radiusSquared);
    Creature* shielded = Spawn(100.0, {}, content::kFeatureCreaturePrefab, {0, 0, 0});
    Creature* inside = Spawn(10.0, {}, content::kFeatureCreaturePrefab, {r - 0.01f, 0, 0});
    Creature* edge = Spawn(10.0, {}, content::kFeatureCreaturePrefab, {0, 0, r});
    // The factor is a share of the maximum hit points: 0.1 * 100 gives 10 points, so 15 damage
    // breaks the shield and 5 come through.
    Shield(*shielded, 0.1f);
    EXPECT_NEAR(shielded->GetEffect<ShieldEffect>()->Absorb(MakeAttacker(c.upgrades), 15.0), 5.0, 1e-5);
    EXPECT_TRUE(Burning(*shielded));
    EXPECT_TRUE(Burning(*inside));
    // Rounding in the root can put r * r just below the limit, so the expectation is computed from
    // the same r; for 225 the root is exactly 15 and the edge must not burn.
    EXPECT_EQ(Burning(*edge), (engine::Vector3{0, 0, r}).SqrMagnitude() < c.radiusSquared);
    for (Creature* creature : {shielded, inside, edge}) engine::Runtime::Current().DestroyImmediate(&creature->GetGameObject());
    session->trackedCreatures.clear();
  }
}

TEST_F(ShieldEffectTest, WithoutUpgrade29ABreakSetsNobodyAlightAndARechargeRaisesItAgain) {
  Creature* shielded = Spawn(100.0);
  Creature* near = Spawn(10.0, {}, content::kFeatureCreaturePrefab, {1, 0, 0});
  ShieldEffect& shield = Shield(*shielded, 0.3f);
  EXPECT_TRUE(shielded->shieldVisual->ActiveSelf());
  shield.Absorb(MakeAttacker({21}), 50.0);
  EXPECT_FALSE(Burning(*near));
  EXPECT_FALSE(shield.IsActive());
  StepFrames(16, kFrame);
  EXPECT_FALSE(shield.fading);
  EXPECT_FALSE(shielded->shieldVisual->ActiveSelf());
  // A factor of 2 would give 200 points; the creature's maximum of 100 caps it.
  shield.Recharge(2.0f);
  EXPECT_EQ(shield.points, 100.0);
  EXPECT_TRUE(shielded->shieldVisual->ActiveSelf());
  EXPECT_EQ(shielded->GetShieldBar()->Value(), 100);
}

}  // namespace
}  // namespace gamecore
