// CreatureModifierBase: the strengths the nine modifiers give in a level's fifth round, the
// multiplier's effect, its save and restore through the tile feature, and the floors of large
// layout offsets.
#include "gamecore/combat/creature_modifier_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/armour_modifier.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/flag_modifier.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/growth_modifier.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/regeneration_effect.h"
#include "gamecore/combat/regeneration_modifier.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/shield_modifier.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawn_on_death_modifier.h"
#include "gamecore/combat/spawner_effect.h"
#include "gamecore/combat/spawner_modifier.h"
#include "gamecore/combat/speed_modifier.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Sets the rounds and layout offsets in the level's record, applies modifiers to creatures of 100
// hit points and reads back the effects or values they leave. A strength is the rounds played less
// one, minus the layout's offset for the modifier's key; the modifier's own multiplier then scales
// the outcome. The record is filled in before Apply, which works the strength out from it. Most
// tests go through Applied, while those that reuse or save a modifier build it themselves.
class CreatureModifierBaseTest : public testing::CombatTest {
 protected:
  template <class M>
  M* Modifier(float multiplier = 1.0f) {
    // A fresh object for each modifier keeps the multipliers apart, since Multiply accumulates on
    // the component.
    auto* modifier = engine::GameObject::Create("Feature")->AddComponent<M>();
    modifier->Multiply(multiplier);
    return modifier;
  }
  template <class M>
  Creature* Applied(float multiplier = 1.0f) {
    Creature* creature = Spawn(100.0);
    Modifier<M>(multiplier)->Apply(*creature);
    return creature;
  }
};

TEST_F(CreatureModifierBaseTest, RoundsBelowTwoCountAsNone) {
  // The count is rounds - 1 and stops at 0, so 0 and 1 rounds both give 0 and 5 gives 4.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}};
  for (auto [rounds, r] : cases) {
    Record().rounds = rounds;
    EXPECT_EQ(CreatureModifierBase::RoundsPlayed(), r) << rounds;
  }
  // Rounds are still 5 from the last case, so the count is 4. Key 3 is listed twice to show that
  // its second entry is ignored, and key 5 is not listed, so it keeps the full 4.
  Record().layout.parameters = {{3, 7}, {3, 1}};
  EXPECT_EQ(CreatureModifierBase::Strength(3), 4 - 7);  // the first entry of the key
  EXPECT_EQ(CreatureModifierBase::Strength(5), 4);
}

TEST_F(CreatureModifierBaseTest, TheStrengthsOfTheFifthRound) {
  Record().rounds = 5;
  EXPECT_FLOAT_EQ(static_cast<float>(Applied<ArmourModifier>()->GetEffect<ArmourEffect>()->fraction), 0.4f);
  EXPECT_TRUE(Applied<FlagModifier>()->GetEffect<FlagEffect>()->IsActive());
  EXPECT_FLOAT_EQ(Applied<GrowthModifier>()->GetEffect<GrowthEffect>()->value, 50.0f);
  EXPECT_FLOAT_EQ(Applied<RegenerationModifier>()->GetEffect<RegenerationEffect>()->rate, 3.0f);
  Creature* raised = Applied<HitPointModifier>();
  // The gain is 100 * 1.1^4 = 146.41 on top of the 100 it had, and current and maximum hit points
  // rise together.
  EXPECT_NEAR(raised->hitPoints, 246.41, 1e-3);
  EXPECT_NEAR(raised->maxHitPoints, 246.41, 1e-3);
  const ShieldEffect* shield = Applied<ShieldModifier>()->GetEffect<ShieldEffect>();
  EXPECT_FLOAT_EQ(shield->factor, 1.4f);
  // A factor of 1.4 would give 140 points on 100 hit points. The factor keeps its 1.4; it is the
  // points that are limited.
  EXPECT_EQ(shield->points, 100.0);  // capped at the maximum
  Creature* fast = Applied<SpeedModifier>();
  EXPECT_FLOAT_EQ(fast->speed, 5.0f * 1.4f);
  EXPECT_TRUE(fast->speedVisuals[0]->ActiveSelf());
  EXPECT_FLOAT_EQ(Applied<SpawnOnDeathModifier>()->GetEffect<SpawnOnDeathEffect>()->factor, 0.7f);
  EXPECT_EQ(Applied<SpawnerModifier>()->GetEffect<SpawnerEffect>()->remainingSpawns, 3);
}

TEST_F(CreatureModifierBaseTest, TheMultiplierCutsArmourAt09AndTruncatesSpawns) {
  Record().rounds = 5;
  // Tripling 0.4 would give 1.2, an armour that turns damage into healing, so the fraction stops
  // at kMaxFraction. The comparison is exact because the limit itself is stored.
  EXPECT_EQ(Applied<ArmourModifier>(3.0f)->GetEffect<ArmourEffect>()->fraction, ArmourEffect::kMaxFraction);
  // 3 * 1.5 = 4.5 is cut to 4, not rounded up.
  EXPECT_EQ(Applied<SpawnerModifier>(1.5f)->GetEffect<SpawnerEffect>()->remainingSpawns, 4);
}

TEST_F(CreatureModifierBaseTest, TwoRaisesBy11AreKeptAcrossTheFeaturesSaveAndRestore) {
  engine::GameObject* saved = engine::GameObject::Create("Saved");
  auto* modifier = saved->AddComponent<ArmourModifier>();
  auto* feature = saved->AddComponent<TileFeature>();
  // The raises multiply: 1.1 * 1.1 = 1.21, not 1.2.
  modifier->Multiply(1.1f);
  modifier->Multiply(1.1f);
  const TileFeatureState state = feature->CaptureState();
  engine::GameObject* restored = engine::GameObject::Create("Restored");
  // The fresh modifier is on the object before RestoreState runs, so the saved multiplier has a
  // component to go to.
  auto* fresh = restored->AddComponent<ArmourModifier>();
  restored->AddComponent<TileFeature>()->RestoreState(state);
  EXPECT_FLOAT_EQ(fresh->GetMultiplier(), 1.21f);
  // Exact equality: the multiplier must come through the saved state without any rounding.
  EXPECT_EQ(fresh->GetMultiplier(), modifier->GetMultiplier());
}

TEST_F(CreatureModifierBaseTest, AKilledCreatureWithSpawnOnDeathLeavesOneAtItsFactor) {
  Record().rounds = 5;
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
  // The creature left behind is made from this prefab of the factory, so both must be in place
  // before the kill.
  factory->deathSpawnCreaturePrefab = engine::PrefabRegistry::Find(content::kDeathSpawnCreaturePrefab);
  Creature* creature = Applied<SpawnOnDeathModifier>();
  creature->TakeDamage(0, 500.0, nullptr, 1);
  // The killed creature is still tracked while it fades, so the newcomer is the second entry. No
  // frame has run, so it was spawned inside TakeDamage. Its maximum is 100 * 0.7 = 70.
  ASSERT_EQ(session->trackedCreatures.size(), 2u);
  EXPECT_FLOAT_EQ(static_cast<float>(session->trackedCreatures[1]->maxHitPoints), 70.0f);
}

TEST_F(CreatureModifierBaseTest, LargeOffsetsAreFlooredWithOneWarningEach) {
  // Two rounds count as 1, and an offset of 100 brings the strengths down to -99.
  Record().rounds = 2;
  Record().layout.parameters = {{SpeedModifier::kKey, 100}, {RegenerationModifier::kKey, 100},
                                {SpawnOnDeathModifier::kKey, 100}, {ArmourModifier::kKey, 100}};
  // Armour has the same offset but no warning is expected for it, because its negative fraction is
  // let through.
  ExpectLog(engine::LogType::Warning, "SpeedModifier", 1);
  ExpectLog(engine::LogType::Warning, "RegenerationModifier", 1);
  ExpectLog(engine::LogType::Warning, "SpawnOnDeathModifier", 1);
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
  factory->deathSpawnCreaturePrefab = engine::PrefabRegistry::Find(content::kDeathSpawnCreaturePrefab);
  // These three modifiers serve both creatures, so a warning given at each Apply would come twice
  // and fail the expected count of 1.
  auto* speed = Modifier<SpeedModifier>();
  auto* regeneration = Modifier<RegenerationModifier>();
  auto* spawnOnDeath = Modifier<SpawnOnDeathModifier>();
  for (int i = 0; i < 2; ++i) {
    Creature* creature = Spawn(100.0);
    speed->Apply(*creature);
    regeneration->Apply(*creature);
    spawnOnDeath->Apply(*creature);
    Modifier<ArmourModifier>()->Apply(*creature);
    EXPECT_FLOAT_EQ(creature->speed, 5.0f * SpeedModifier::kMinFactor);
    EXPECT_EQ(creature->GetEffect<RegenerationEffect>()->rate, 0.0f);
    // A negative armour raises the damage.
    EXPECT_LT(creature->GetEffect<ArmourEffect>()->fraction, 0.0);
    creature->TakeDamage(0, 500.0, nullptr, 1);
  }
  // Creatures of a spawn factor at or below 0 leave nothing behind.
  EXPECT_EQ(session->trackedCreatures.size(), 2u);
}

}  // namespace
}  // namespace gamecore
