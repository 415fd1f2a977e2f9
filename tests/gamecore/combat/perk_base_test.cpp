// PerkBase and the nine perks: values by tier and boost, effects on creatures with and without
// the effect, trigger entry through the rigid body, tier rises with the star display, restores.
#include "gamecore/combat/perk_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/armour_perk.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/flag_perk.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/growth_perk.h"
#include "gamecore/combat/heal_perk.h"
#include "gamecore/combat/hit_point_perk.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/shield_perk.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawn_on_death_perk.h"
#include "gamecore/combat/spawner_effect.h"
#include "gamecore/combat/spawner_perk.h"
#include "gamecore/combat/speed_perk.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/platform/achievement_manager.h"
#include "tests/gamecore/combat/combat_fixture.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

// Checks perks by moving creature bodies into a trigger box and stepping frames, or by setting use
// counts directly where only the numbers matter. MakePerk builds a tile, its star display and the
// perk, and leaves the display in `stars`, so a test reads that of the perk made last. An entry
// adds a use and gives the creature its effect; enough uses raise the tier, which shows in the
// stars, the sound pool, the TierRaised event and the achievement manager. Entries are noticed
// when a frame runs, so a move counts only after StepFrames.
class PerkTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    sfx = engine::GameObject::Create("Sfx")->AddComponent<testing::FakeSfxPool>();
    engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>()->perkTierChange = "tier";
    achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  }


 public:
  // A perk of the class under a tile object with a three-star display, at the cell's centre,
  // with a trigger box.
  template <class P>
  P* MakePerk(HexCell cell = {0, 0}) {
    engine::GameObject* tile = engine::GameObject::Create("PerkTile");
    tile->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
    // Overwrites the pointer from an earlier call. The display hangs under the tile beside the
    // perk, so the perk must look beyond its own object to find it.
    stars = engine::GameObject::Create("Stars", tile)->AddComponent<PerkTierStars>();
    // One star for each tier from 0 to 5, the index being the tier: at tier 1 star 1 is lit and
    // star 2 is not, at tier 5 all six are.
    for (int i = 0; i < 6; ++i) stars->starObjects.emplace_back(engine::GameObject::Create("Star", &stars->GetGameObject()));
    stars->flashObjects.emplace_back(engine::GameObject::Create("Flash", &stars->GetGameObject()));
    engine::GameObject* object = engine::GameObject::Create("Perk", tile);
    auto* box = object->AddComponent<engine::Collider>();
    box->isTrigger = true;
    box->size = {10.0f, 10.0f, 10.0f};
    return object->AddComponent<P>();
  }


 protected:
  // The default spawn cell is none of the cells where the tests put a perk, since a perk ignores a
  // creature whose spawn cell is its own. Pass the perk's cell to get such an ignored creature.
  Creature* CreatureAt(HexCell cell, HexCell spawnCell = {50, 50}) {
    Creature* creature = Spawn(100.0, {}, content::kFeatureCreaturePrefab, HexGridRegistry::CellToWorld(cell));
    creature->spawnCell = spawnCell;
    return creature;
  }

  testing::FakeSfxPool* sfx = nullptr;
  AchievementManager* achievements = nullptr;
  PerkTierStars* stars = nullptr;
};

TEST_F(PerkTest, ValuesAtTiersZeroOneAndFiveBoostedOrNot) {
  struct Case {
    const char* name;
    std::function<PerkBase*(PerkTest&)> make;
    std::function<float(PerkBase&)> value;
    std::array<float, 6> expected;  // tiers 0, 1, 5, then boosted
  };
  // Each tier adds a fixed step to the base and the boost multiplies the sum by 1.5; whole-number
  // values are cut down, not rounded. Armour at tier 1 is 25 + 5 = 30, boosted 45; at tier 0 the
  // boost gives 37.5, read as 37. Growth, shield and spawn on death keep their fractions, as in 35
  // * 1.5 = 52.5.
  const std::vector<Case> cases = {
      {"armour", [](PerkTest& t) { return t.MakePerk<ArmourPerk>(); },
       [](PerkBase& p) { return static_cast<float>(static_cast<ArmourPerk&>(p).GetValue()); }, {25, 30, 50, 37, 45, 75}},
      {"hit points", [](PerkTest& t) { return t.MakePerk<HitPointPerk>(); },
       [](PerkBase& p) { return static_cast<float>(static_cast<HitPointPerk&>(p).GetValue()); }, {10, 15, 35, 15, 22, 52}},
      {"heal", [](PerkTest& t) { return t.MakePerk<HealPerk>(); },
       [](PerkBase& p) { return static_cast<float>(static_cast<HealPerk&>(p).GetValue()); }, {10, 15, 35, 15, 22, 52}},
      {"speed", [](PerkTest& t) { return t.MakePerk<SpeedPerk>(); },
       [](PerkBase& p) { return static_cast<float>(static_cast<SpeedPerk&>(p).GetValue()); }, {10, 15, 35, 15, 22, 52}},
      {"growth", [](PerkTest& t) { return t.MakePerk<GrowthPerk>(); },
       [](PerkBase& p) { return static_cast<GrowthPerk&>(p).GetValue(); }, {30, 35, 55, 45, 52.5f, 82.5f}},
      {"spawner", [](PerkTest& t) { return t.MakePerk<SpawnerPerk>(); },
       [](PerkBase& p) { return static_cast<float>(static_cast<SpawnerPerk&>(p).GetCount()); }, {1, 2, 6, 1, 3, 9}},
      {"shield", [](PerkTest& t) { return t.MakePerk<ShieldPerk>(); },
       [](PerkBase& p) { return static_cast<ShieldPerk&>(p).GetFactor(); }, {1.0f, 1.1f, 1.5f, 1.5f, 1.65f, 2.25f}},
      {"spawn on death", [](PerkTest& t) { return t.MakePerk<SpawnOnDeathPerk>(); },
       [](PerkBase& p) { return static_cast<SpawnOnDeathPerk&>(p).GetFactor(); }, {0.5f, 0.55f, 0.75f, 0.75f, 0.825f, 1.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PerkBase* perk = c.make(*this);
    std::size_t i = 0;
    for (bool boosted : {false, true}) {
      perk->boosted = boosted;
      for (int uses : {0, 50, 1000}) {
        // Only the count is written and `tier` stays at 0, so the values must come from the uses:
        // 50 gives the figures of tier 1, 1000 those of tier 5.
        perk->uses = uses;
        EXPECT_FLOAT_EQ(c.value(*perk), c.expected[i]) << uses << " " << boosted;
        ++i;
      }
    }
  }
  ArmourPerk* armour = MakePerk<ArmourPerk>();
  EXPECT_EQ(armour->GetDescription(), "Creatures passing here gain 25 % armour.");
  EXPECT_EQ(MakePerk<GrowthPerk>()->GetDescription(), "Creatures passing here grow by 3000.");
  EXPECT_EQ(MakePerk<FlagPerk>()->GetDescription(), "Creatures passing here carry a banner.");
  // The threshold at k is the count that ends tier k: 50 uses lead from 0 to 1, 1000 from 4 to 5.
  // Tier 5 has no successor and -1 is out of range, so both give 0; the expected value for -1 sits
  // in slot 6.
  for (int k : {0, 1, 2, 3, 4, 5, -1}) {
    EXPECT_EQ(PerkBase::ThresholdOfTier(k), (std::array<int, 7>{50, 100, 200, 500, 1000, 0, 0}[static_cast<std::size_t>(k < 0 ? 6 : k)]));
  }
}

TEST_F(PerkTest, EffectsOnCreaturesWithAndWithoutTheEffect) {
  struct Case {
    const char* name;
    std::function<PerkBase*(PerkTest&)> make;
    std::function<void(Creature&)> prepare;  // gives the creature the effect first, or nothing
    std::function<void(Creature&)> check;
  };
  const std::vector<Case> cases = {
      {"armour, new", [](PerkTest& t) { return t.MakePerk<ArmourPerk>(); }, nullptr,
       [](Creature& c) { EXPECT_DOUBLE_EQ(c.GetEffect<ArmourEffect>()->fraction, static_cast<double>(0.25f)); }},
      {"armour, raised", [](PerkTest& t) { return t.MakePerk<ArmourPerk>(); },
       [](Creature& c) { c.AddEffect(std::make_unique<ArmourEffect>(0.8)); },
       [](Creature& c) { EXPECT_DOUBLE_EQ(c.GetEffect<ArmourEffect>()->fraction, ArmourEffect::kMaxFraction); }},
      {"growth, new", [](PerkTest& t) { return t.MakePerk<GrowthPerk>(); }, nullptr,
       [](Creature& c) { EXPECT_FLOAT_EQ(c.GetEffect<GrowthEffect>()->value, 3.0f); }},
      {"growth, added", [](PerkTest& t) { return t.MakePerk<GrowthPerk>(); },
       [](Creature& c) { c.AddEffect(std::make_unique<GrowthEffect>(3.0f)); },
       [](Creature& c) { EXPECT_FLOAT_EQ(c.GetEffect<GrowthEffect>()->value, 33.0f); }},
      {"hit points", [](PerkTest& t) { return t.MakePerk<HitPointPerk>(); }, nullptr,
       [](Creature& c) { EXPECT_NEAR(c.hitPoints, 110.0, 1e-4); }},
      {"flag, new", [](PerkTest& t) { return t.MakePerk<FlagPerk>(); }, nullptr,
       [](Creature& c) { EXPECT_TRUE(c.HasEffect<FlagEffect>()); }},
      {"spawner, new", [](PerkTest& t) { return t.MakePerk<SpawnerPerk>(); }, nullptr,
       [](Creature& c) { EXPECT_EQ(c.GetEffect<SpawnerEffect>()->remainingSpawns, 1); }},
      {"spawner, added", [](PerkTest& t) { return t.MakePerk<SpawnerPerk>(); },
       [](Creature& c) {
         auto effect = std::make_unique<SpawnerEffect>();
         effect->SetCount(2);
         c.AddEffect(std::move(effect));
       },
       [](Creature& c) { EXPECT_EQ(c.GetEffect<SpawnerEffect>()->remainingSpawns, 3); }},
      {"shield, new", [](PerkTest& t) { return t.MakePerk<ShieldPerk>(); }, nullptr,
       [](Creature& c) { EXPECT_FLOAT_EQ(c.GetEffect<ShieldEffect>()->factor, 1.0f); }},
      {"speed", [](PerkTest& t) { return t.MakePerk<SpeedPerk>(); }, [](Creature& c) { c.SetSpeed(10.0f); },
       [](Creature& c) { EXPECT_FLOAT_EQ(c.speed, 11.0f); }},
      {"spawn on death, added", [](PerkTest& t) { return t.MakePerk<SpawnOnDeathPerk>(); },
       [](Creature& c) { c.AddEffect(std::make_unique<SpawnOnDeathEffect>(0.5f)); },
       [](Creature& c) { EXPECT_FLOAT_EQ(c.GetEffect<SpawnOnDeathEffect>()->factor, 1.0f); }},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows lie 10 cells apart, so creatures left from earlier rows stay out of this row's box and
    // the use count can be exactly 1.
    const HexCell cell{10 * row, 0};
    PerkBase* perk = c.make(*this);
    // MakePerk put the tile on cell {0, 0}, where the first row's creature was left. The tile
    // takes the perk along before a frame runs, so that creature makes no entry.
    perk->GetGameObject().Parent()->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
    Creature* creature = CreatureAt({10 * row, 30});
    // Done while the creature is still 30 cells away, so the effect or speed is in place before
    // the perk acts on it.
    if (c.prepare) c.prepare(*creature);
    creature->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
    StepFrames(1);
    EXPECT_EQ(perk->UseCount(), 1);
    c.check(*creature);
    ++row;
  }
}

TEST_F(PerkTest, OwnCellCreaturesAndBodilessCollidersPassUnseen) {
  ArmourPerk* perk = MakePerk<ArmourPerk>({2, 2});
  Creature* own = CreatureAt({2, 2}, {2, 2});
  // A collider with no rigid body. The creature is looked up through the body, so this one must
  // neither count nor cause a failure.
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<engine::SphereCollider>();
  loose->GetTransform().SetPosition(HexGridRegistry::CellToWorld({2, 2}));
  StepFrames(2);
  EXPECT_EQ(perk->UseCount(), 0);
  EXPECT_FALSE(own->HasEffect<ArmourEffect>());
  // A creature from elsewhere counts, and counts again on every entry; armour stops at 0.9.
  Creature* visitor = CreatureAt({2, 2});
  for (int i = 0; i < 5; ++i) {
    StepFrames(1);
    // Leaving needs a frame of its own; moved out and back between two steps, the visitor would
    // not be seen to leave and no new entry would come. The last move back has no step after it,
    // so the count ends at 5. Armour runs 0.25, 0.5, 0.75 and meets the limit on the fourth entry.
    visitor->GetTransform().SetPosition({5000.0f, 0.0f, 5000.0f});
    StepFrames(1);
    visitor->GetTransform().SetPosition(HexGridRegistry::CellToWorld({2, 2}));
  }
  EXPECT_EQ(perk->UseCount(), 5);
  EXPECT_DOUBLE_EQ(visitor->GetEffect<ArmourEffect>()->fraction, ArmourEffect::kMaxFraction);
}

TEST_F(PerkTest, TheFiftiethUseRaisesTheTierWithStarsSoundAndEvent) {
  ArmourPerk* perk = MakePerk<ArmourPerk>();
  StepFrames(1);  // the start finds the stars
  int raised = 0;
  const auto counter = engine::Delegate<void()>::Lambda([&raised] { ++raised; });
  perk->TierRaised.Add(counter);
  // One short of the first threshold of 50, so tier, value and stars must not have moved yet.
  for (int i = 0; i < 49; ++i) perk->AddUse();
  EXPECT_EQ(perk->tier, 0);
  EXPECT_EQ(perk->GetValue(), 25);
  EXPECT_FALSE(stars->starObjects[1]->ActiveSelf());
  perk->AddUse();
  EXPECT_EQ(perk->tier, 1);
  EXPECT_EQ(perk->GetValue(), 30);
  EXPECT_TRUE(stars->starObjects[1]->ActiveSelf());
  EXPECT_FALSE(stars->starObjects[2]->ActiveSelf());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(sfx->played, std::vector<AudioClipRef>{"tier"});
  perk->boosted = true;
  EXPECT_EQ(perk->GetValue(), 45);
}

TEST_F(PerkTest, ARestoredCountOf1200ReachesTierFiveAndUnlocksTheAchievement) {
  ArmourPerk* perk = MakePerk<ArmourPerk>();
  // 1200 lies past all five thresholds, so one call climbs from tier 0 to 5. No frame has run, so
  // the restore can't rely on the perk's start to find the stars.
  perk->SetUseCount(1200);
  EXPECT_EQ(perk->tier, 5);
  EXPECT_TRUE(achievements->IsUnlocked(PerkBase::kTierAchievement));
  for (const auto& star : stars->starObjects) EXPECT_TRUE(star->ActiveSelf());
  EXPECT_FALSE(stars->flashObjects[0]->ActiveSelf());
  // Without a star display the tier stays.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<SpawnerPerk>();
  bare->SetUseCount(1200);
  EXPECT_EQ(bare->tier, 0);
}

}  // namespace
}  // namespace gamecore
