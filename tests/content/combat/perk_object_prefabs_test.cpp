// The perk object on the kind-1 tiles of a level made of the game's content: every feature kind
// gives its perk on it, a creature walking through its trigger gets the perk's effect and is
// counted, and the tier stars follow the uses, restored or new.
#include "content/combat/perk_object_prefabs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/board/tile_factory_prefabs.h"
#include "content/combat/combat_assets.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawner_effect.h"
#include "tests/content/combat/combat_level_fixture.h"

namespace content {
namespace {

using gamecore::Creature;
using gamecore::HexCell;
using gamecore::PerkBase;
using gamecore::PerkKind;

// Adds perk lookups to the combat level: a test loads feature tiles, fetches the perk by cell,
// puts a creature on it with Visit and then steps frames, because nothing reacts until frames run.
class PerkObjectPrefabsTest : public testing::CombatLevelTest {
 protected:
  // One column of cells per feature kind, ten apart, so the nine tiles never touch: kind 0 stands
  // at (10, 10), kind 8 at (90, 10).
  static HexCell Cell(int featureKind) { return {10 * featureKind + 10, 10}; }

  // Null both for an empty cell and for a tile without a perk, so callers check the result once.
  // The search covers children because the perk sits on an object of its own.
  PerkBase* PerkAt(HexCell cell) const {
    gamecore::HexTile* tile = TileAt(cell);
    return tile != nullptr ? tile->GetGameObject().GetComponentInChildren<PerkBase>(true) : nullptr;
  }

  // A creature of the feature's prefab standing in the perk's trigger.
  Creature* Visit(const PerkBase& perk) {
    // Returns before any frame has run, which leaves the caller time to change the creature before
    // the trigger acts.
    Creature* creature = Spawn(100.0, {}, kFeatureCreaturePrefab, perk.GetTransform().Position());
    return creature;
  }

  // Reads each star's own switch in tier order. The perk must have its stars set, as there is no
  // null check here.
  static std::vector<bool> StarsShown(const PerkBase& perk) {
    std::vector<bool> shown;
    for (const auto& star : perk.stars->starObjects) shown.push_back(star->ActiveSelf());
    return shown;
  }
};

TEST_F(PerkObjectPrefabsTest, EveryFeatureKindGivesItsPerkWhoseTriggerActsOnAPassingCreature) {
  // One row per feature kind: the perk expected from it, an optional preparation of the creature
  // and the check made after its visit.
  struct Case {
    int featureKind;
    PerkKind perk;
    std::function<void(Creature&)> before;  // may be null
    std::function<void(const Creature&)> effect;
  };
  const std::vector<Case> cases = {
      {0, PerkKind::HitPoint, nullptr, [](const Creature& c) { EXPECT_NEAR(c.hitPoints, 120.0, 1e-4); }},  // a fifth of 100, in float
      {1, PerkKind::Speed, nullptr, [](const Creature& c) { EXPECT_GT(c.speed, Creature::kStartSpeed); }},
      {2, PerkKind::Armour, nullptr, [](const Creature& c) { EXPECT_TRUE(c.HasEffect<gamecore::ArmourEffect>()); }},
      {3, PerkKind::Growth, nullptr, [](const Creature& c) { EXPECT_TRUE(c.HasEffect<gamecore::GrowthEffect>()); }},
      {4, PerkKind::Heal, [](Creature& c) { c.hitPoints = 50.0; },
       [](const Creature& c) { EXPECT_GT(c.hitPoints, 50.0); }},
      {5, PerkKind::Flag, nullptr, [](const Creature& c) { EXPECT_TRUE(c.HasEffect<gamecore::FlagEffect>()); }},
      {6, PerkKind::Shield, nullptr, [](const Creature& c) { EXPECT_TRUE(c.HasEffect<gamecore::ShieldEffect>()); }},
      {7, PerkKind::Spawner, nullptr, [](const Creature& c) { EXPECT_TRUE(c.HasEffect<gamecore::SpawnerEffect>()); }},
      {8, PerkKind::SpawnOnDeath, nullptr,
       [](const Creature& c) { EXPECT_TRUE(c.HasEffect<gamecore::SpawnOnDeathEffect>()); }},
  };
  // All nine tiles go into one board, so a single load serves every case.
  gamecore::BoardContent content;
  for (const Case& c : cases) content.tiles.push_back(Feature(c.featureKind, Cell(c.featureKind)));
  Load(content);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.featureKind);
    PerkBase* perk = PerkAt(Cell(c.featureKind));
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->Kind(), c.perk);
    EXPECT_EQ(perk->GetGameObject().Name(), "PerkObject");
    // The perk's kind doubles as the index into the registry's icons. Two nulls would compare
    // equal, hence the separate null check below.
    ASSERT_EQ(perk->GetIcon().Get(), assets->PerkIcons[static_cast<std::size_t>(c.perk)].Get());
    ASSERT_NE(perk->GetIcon().Get(), nullptr);
    // The stars on the perk object, star 0 alone shown at tier 0.
    ASSERT_NE(perk->stars.Get(), nullptr);
    EXPECT_EQ(&perk->stars->GetGameObject(), &perk->GetGameObject());
    EXPECT_EQ(StarsShown(*perk), (std::vector<bool>{true, false, false, false, false, false}));

    Creature* creature = Visit(*perk);
    // Must come before the frames: the heal case lowers the creature to 50 of its 100 hit points,
    // otherwise a heal might not show.
    if (c.before) c.before(*creature);
    StepFrames(2);
    EXPECT_EQ(perk->UseCount(), 1);
    c.effect(*creature);
    // The effect has been read by now. The creature is removed, and a frame passes, before the
    // next case spawns its own.
    engine::Runtime::Current().Destroy(&creature->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(PerkObjectPrefabsTest, TheStarsFollowTheTierRestoredAndRaisedByAUse) {
  gamecore::TileSaveRecord restored = Feature(2, {40, 20});
  // Far enough for the top tier: 1200 uses restore as tier 5, which shows tier + 1 = 6 stars.
  restored.feature.perkUses = 1200;
  gamecore::TileSaveRecord nearTier = Feature(2, {60, 20});
  // One use short of tier 1, so a single visit crosses the threshold.
  nearTier.feature.perkUses = 49;
  Load({{}, {restored, nearTier}, {}, {}});

  const PerkBase* full = PerkAt({40, 20});
  EXPECT_EQ(full->tier, 5);
  EXPECT_EQ(StarsShown(*full), std::vector<bool>(kPerkStarCount, true));
  EXPECT_FALSE(full->stars->flashObjects[0]->ActiveSelf());  // hidden after a restore
  // Exactly one clip for the whole load, neither one per tier climbed nor one per perk.
  EXPECT_EQ(sfx->played, std::vector<gamecore::AudioClipRef>{kPerkTierClip});

  // The 50th use lifts the armour perk to tier 1: one more star, the flash restarted, the sound.
  sfx->played.clear();
  PerkBase* armour = PerkAt({60, 20});
  EXPECT_EQ(armour->tier, 0);
  Visit(*armour);
  StepFrames(2);
  EXPECT_EQ(armour->UseCount(), 50);
  EXPECT_EQ(armour->tier, 1);
  EXPECT_EQ(StarsShown(*armour), (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_TRUE(armour->stars->flashObjects[0]->ActiveSelf());
  EXPECT_EQ(sfx->played, std::vector<gamecore::AudioClipRef>{kPerkTierClip});
}

TEST_F(PerkObjectPrefabsTest, ACreatureSpawnedOnThePerksOwnCellPassesUncounted) {
  Load({{}, {Feature(5, {30, 4})}, {}, {}});
  PerkBase* perk = PerkAt({30, 4});
  Creature* creature = Spawn(100.0, {}, kFeatureCreaturePrefab, perk->GetTransform().Position());
  // The spawn matches Visit; this cell is the only difference. It is set before the frames run,
  // since the trigger would otherwise meet a creature not yet marked as coming from here.
  creature->spawnCell = {30, 4};
  StepFrames(2);
  EXPECT_EQ(perk->UseCount(), 0);
  // Feature kind 5 carries the flag perk, so the missing effect shows that the creature is passed
  // over entirely, not merely left out of the count.
  EXPECT_FALSE(creature->HasEffect<gamecore::FlagEffect>());
}

}  // namespace
}  // namespace content
