// The sixteen power tiles on a level made of the game's content: each restores from its saved
// record through the map manager with its visuals, fires on the first placement next to it
// with its sound and notice and runs its effect on the content around it; the factory's and
// the deck's power tiles carry the same visuals.
#include "content/combat/power_tile_prefabs.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/combat/combat_assets.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/creature_modifier_base.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/combat/tile_power_visuals.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "tests/content/combat/combat_level_fixture.h"

namespace content {
namespace {

using gamecore::HexCell;
using gamecore::TilePowerBase;

class PowerTilePrefabsTest : public testing::CombatLevelTest {
 protected:
  // Power k stands on (20 k, 0); what its effect works on stands around it.
  static HexCell Home(int kind) { return {20 * kind, 0}; }
  static HexCell Near(int kind, int dx, int dy) { return {20 * kind + dx, dy}; }

  TilePowerBase* PowerOf(int kind) const {
    gamecore::HexTile* tile = TileAt(Home(kind));
    return tile != nullptr ? tile->GetComponent<TilePowerBase>() : nullptr;
  }

  // The first board object of the kind within three steps of the cell.
  static bool ObjectOfKindNear(HexCell cell, int kind) {
    for (const HexCell& c : gamecore::HexTile::CellsWithinOf(cell, 3, false)) {
      const gamecore::BoardObject* object = gamecore::HexGridRegistry::ObjectAt(c).Get();
      if (object != nullptr && object->kind == kind) return true;
    }
    return false;
  }

  // How many pooled effects of that name are switched on.
  static int ActiveEffects(const std::string& name) {
    int count = 0;
    for (const auto* pooled : engine::FindObjectsOfType<gamecore::DelayedPoolReturn>()) {
      if (pooled->GetGameObject().Name() == name && pooled->GetGameObject().ActiveSelf()) ++count;
    }
    return count;
  }
};

TEST_F(PowerTilePrefabsTest, EveryKindRestoresOnItsOwnTileWithTheVisualsAndIcon) {
  gamecore::BoardContent content;
  for (int kind = 1; kind <= kPowerKindCount; ++kind) content.tiles.push_back(Power(kind, Home(kind)));
  gamecore::TileSaveRecord fired = Power(7, {0, 10});
  fired.power.fired = true;
  content.tiles.push_back(fired);
  Load(content);

  ASSERT_EQ(TilePowerBase::AllPowers().size(), 17u);
  for (int kind = 1; kind <= kPowerKindCount; ++kind) {
    SCOPED_TRACE(kind);
    TilePowerBase* power = PowerOf(kind);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetKind(), kind);
    EXPECT_EQ(power->GetSaveState(), (gamecore::TilePowerState{false, kind}));
    EXPECT_EQ(power->GetGameObject().GetComponent<gamecore::HexTile>()->kind, 8);
    const gamecore::TilePowerVisuals* visuals = power->visuals.Get();
    ASSERT_NE(visuals, nullptr);
    ASSERT_EQ(visuals->readyObjects.size(), 1u);
    EXPECT_TRUE(visuals->readyObjects[0]->ActiveSelf());
    EXPECT_FALSE(visuals->firedObjects[0]->ActiveSelf());
    EXPECT_NE(visuals->hoverTarget.Get(), nullptr);
    // The shown kind's icon, from the registry's sixteen.
    ASSERT_NE(power->IconOf().Get(), nullptr);
    EXPECT_EQ(power->IconOf()->Name(), "power/" + TilePowerBase::KindName(power->GetShownKind()));
  }
  const TilePowerBase* restored = TileAt({0, 10})->GetComponent<TilePowerBase>();
  EXPECT_TRUE(restored->HasFired());
  EXPECT_TRUE(restored->visuals->firedObjects[0]->ActiveSelf());
  for (const auto& ready : restored->visuals->readyObjects) EXPECT_FALSE(ready->ActiveSelf());
}

TEST_F(PowerTilePrefabsTest, OneUseOfEachKindRunsItsEffectOnTheContentAroundIt) {
  gamecore::BoardContent content;
  for (int kind = 1; kind <= kPowerKindCount; ++kind) content.tiles.push_back(Power(kind, Home(kind)));
  // What the area kinds work on.
  content.tiles.push_back(Feature(0, Near(4, 0, 2)));   // a spawn modifier for 4
  gamecore::TileSaveRecord goalTile = Tile(0, Near(5, 0, 2));
  goalTile.rewards.stepRanges = {{1, 15, 22}};
  goalTile.goal = {1, 20, 0, 12, 0, -1};
  content.tiles.push_back(goalTile);                    // a goal for 5
  content.tiles.push_back(Tile(0, Near(7, 0, 2)));      // a host for 7
  content.tiles.push_back(Feature(5, Near(8, 0, 2)));   // a feature 8 switches off
  content.tiles.push_back(Building(0, Near(10, 0, 3), 0, true));  // a fired building for 10
  gamecore::TileSaveRecord switchedOff = Feature(6, Near(12, 0, 2));
  switchedOff.feature.switchedOff = true;
  content.tiles.push_back(switchedOff);                 // a feature 12 switches back on
  content.tiles.push_back(Tile(0, Near(15, 0, 2)));     // a host for 15
  content.markerCells = {Near(6, 0, 3), Near(6, -5, 0), Near(6, 0, -6)};  // cells 6 reveals
  for (int kind : {9, 13}) {                            // plain ground the groups land on
    for (const HexCell& cell : gamecore::HexTile::CellsWithinOf(Home(kind), 2, false)) {
      gamecore::PlacedObjectRecord object;
      object.x = cell.x;
      object.y = cell.y;
      content.objects.push_back(object);
    }
  }
  Load(content);

  gamecore::AttackerBase* host7 = TileAt(Near(7, 0, 2))->GetGameObject().GetComponentInChildren<gamecore::UpgradeHost>(true)->GetAttacker();
  gamecore::AttackerBase* host15 = TileAt(Near(15, 0, 2))->GetGameObject().GetComponentInChildren<gamecore::UpgradeHost>(true)->GetAttacker();
  ASSERT_NE(host7, nullptr);
  ASSERT_NE(host15, nullptr);
  const float rate = host7->rate;
  const double damage = host15->damage;
  const auto* modifier = TileAt(Near(4, 0, 2))->GetGameObject().GetComponent<gamecore::CreatureModifierBase>();
  ASSERT_NE(modifier, nullptr);
  const gamecore::GoalSlot* slot = TileAt(Near(5, 0, 2))->goalSlot.Get();
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->CurrentGoal(), nullptr);
  ASSERT_EQ(slot->CurrentGoal()->required, 20);
  auto* building = TileAt(Near(10, 0, 3))->GetGameObject().GetComponent<gamecore::BoostBuilding>();
  ASSERT_TRUE(building->HasFired());
  ASSERT_FLOAT_EQ(building->GetComponent<gamecore::TileFeature>()->hitPointFactor, 1000.0f);
  ASSERT_FALSE(TileAt(Near(12, 0, 2))->GetComponent<gamecore::TileFeature>()->IsSwitchedOn());
  ASSERT_NE(gamecore::HexGridRegistry::MarkerAt(Near(6, 0, 3)).Get(), nullptr);
  Record().lives = 20;
  session->livesMaximum = 20;
  int rounds = 0;
  const auto counter = engine::Delegate<void()>::Lambda([&rounds] { ++rounds; });
  gamecore::SessionController::RoundAdvanced().Add(counter);

  struct Case {
    int kind;
    bool favourable;
    std::function<void()> effect;
  };
  const std::vector<Case> cases = {
      {1, true, [this] {
         ASSERT_GE(deck->pending.size(), 1u);
         bool kind7 = false;
         for (const auto& entry : deck->pending) kind7 = kind7 || entry.tileKind == 7;
         EXPECT_TRUE(kind7);
       }},
      {2, true, [this] { EXPECT_EQ(Record().lives, 22); }},
      {3, false, [&rounds] { EXPECT_EQ(rounds, 1); }},
      {4, false, [modifier] { EXPECT_FLOAT_EQ(modifier->GetMultiplier(), 1.1f); }},
      {5, true, [slot] { EXPECT_EQ(slot->CurrentGoal()->required, 16); }},
      {6, true, [this] {
         StepFrames(1);  // cleared markers go at the frame's end
         for (const HexCell& cell : {Near(6, 0, 3), Near(6, -5, 0), Near(6, 0, -6)}) {
           EXPECT_EQ(gamecore::HexGridRegistry::MarkerAt(cell).Get(), nullptr) << cell.x << "," << cell.y;
         }
       }},
      {7, true, [host7, rate] { EXPECT_FLOAT_EQ(host7->rate, rate * 1.1f); }},
      {8, true, [this] { EXPECT_FALSE(TileAt(Near(8, 0, 2))->GetComponent<gamecore::TileFeature>()->IsSwitchedOn()); }},
      {9, true, [] {
         EXPECT_TRUE(ObjectOfKindNear(Home(9), 6));
         EXPECT_GE(ActiveEffects("Type6SpawnEffect"), 1);
       }},
      {10, true, [building] { EXPECT_FLOAT_EQ(building->GetComponent<gamecore::TileFeature>()->hitPointFactor, 900.0f); }},
      {11, false, [this] { EXPECT_FLOAT_EQ(Record().factor, 1.1f); }},
      {12, false, [this] { EXPECT_TRUE(TileAt(Near(12, 0, 2))->GetComponent<gamecore::TileFeature>()->IsSwitchedOn()); }},
      {13, false, [] {
         EXPECT_TRUE(ObjectOfKindNear(Home(13), 4));
         EXPECT_GE(ActiveEffects("Type4SpawnEffect"), 1);
       }},
      {15, true, [host15, damage] { EXPECT_DOUBLE_EQ(host15->damage, damage * static_cast<double>(1.1f)); }},
      {16, true, [this] { EXPECT_EQ(Record().redraws, 1); }},
      // Last: the kind it turns into hears the next placement.
      {14, false, [this] {
         StepFrames(1);
         const TilePowerBase* turned = PowerOf(14);
         ASSERT_NE(turned, nullptr);
         EXPECT_EQ(TileAt(Home(14))->GetGameObject().GetComponent<gamecore::TilePowerKind14>(), nullptr);
         EXPECT_NE(turned->GetKind(), 12);
         EXPECT_NE(turned->GetKind(), 14);
         EXPECT_FALSE(turned->HasFired());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    sfx->played.clear();
    const std::size_t notices = Notices().size();
    TilePowerBase* power = PowerOf(c.kind);
    ASSERT_NE(power, nullptr);
    Place(Near(c.kind, 1, 0));
    EXPECT_TRUE(power->HasFired());
    // Kind 14 leaves a ready power of the drawn kind behind.
    EXPECT_EQ(power->visuals->readyObjects[0]->ActiveSelf(), c.kind == 14);
    EXPECT_EQ(power->visuals->firedObjects[0]->ActiveSelf(), c.kind != 14);
    EXPECT_EQ(sfx->played, std::vector<gamecore::AudioClipRef>{c.favourable ? kFavourablePowerClip : kUnfavourablePowerClip});
    ASSERT_EQ(Notices().size(), notices + 1);
    EXPECT_EQ(Notices().back(), power->GetDescription());
    c.effect();
  }
  gamecore::SessionController::RoundAdvanced().Remove(counter);
}

TEST_F(PowerTilePrefabsTest, ALayoutsPowerPlacementsStandOnTilesOfTheirKinds) {
  gamecore::MapShape& shape = Record().layout.shape;
  shape.halfSize = 6;
  shape.setupA = {gamecore::PowerTileSpec{{2, 5, 1}, 7}, gamecore::PowerTileSpec{{2, 5, 1}, 15},
                  gamecore::PowerTileSpec{{2, 5, 1}, 14}};
  map->BeginLevel();
  TW_STEP_UNTIL(!gamecore::MapManager::IsBusy(), 400);
  std::multiset<int> kinds;
  for (const auto& ref : TilePowerBase::AllPowers()) {
    const TilePowerBase* power = ref.Get();
    ASSERT_NE(power, nullptr);
    EXPECT_NE(power->visuals.Get(), nullptr);
    kinds.insert(power->GetKind());
  }
  EXPECT_EQ(kinds, (std::multiset<int>{7, 14, 15}));
}

TEST_F(PowerTilePrefabsTest, TheFactorysPowerTilesCarryTheVisualsForTheDeckAndTheEditor) {
  // A new kind-8 tile (the deck's and the editor palette's) is a mystery power with visuals.
  engine::GameObject* spawned = factory->SpawnTile(8, {});
  auto* mystery = spawned->GetComponent<gamecore::TilePowerKind14>();
  ASSERT_NE(mystery, nullptr);
  ASSERT_NE(mystery->visuals.Get(), nullptr);
  EXPECT_TRUE(mystery->visuals->readyObjects[0]->ActiveSelf());
  EXPECT_NE(spawned->GetComponent<gamecore::HighlightGroupToggle>(), nullptr);
  // The editor's inspector swaps the power for a chosen kind on the same tile.
  engine::Runtime::Current().DestroyImmediate(mystery);
  TilePowerBase* chosen = gamecore::TilePowerKind14::AddPowerComponent(*spawned, 9);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->GetKind(), 9);
  EXPECT_NE(chosen->visuals.Get(), nullptr);
  // The deck's restore rebuilds a saved kind-8 tile with its power kind and visuals.
  engine::GameObject* restored = factory->RestoreTile(Power(15, {3, 3}));
  const auto* power = restored->GetComponent<TilePowerBase>();
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->GetKind(), 15);
  EXPECT_NE(power->visuals.Get(), nullptr);
}

TEST_F(PowerTilePrefabsTest, TheMapManagersOwnPowerDrawIsUnchangedByTheKindEntries) {
  // The kind entries carry no weight: a new cell's draw only ever picks the weighted entries.
  int weighted = 0;
  std::set<int> kinds;
  for (const gamecore::TilePrefabEntry& entry : map->tileEntries) {
    if (entry.weight > 0) ++weighted;
    if (entry.tileKind != 8 || entry.weight > 0) continue;
    engine::GameObject* copy = engine::Instantiate(entry.prefab);
    kinds.insert(copy->GetComponent<TilePowerBase>()->GetKind());
  }
  EXPECT_EQ(weighted, 2);
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kPowerKindCount));
  EXPECT_EQ(*kinds.begin(), 1);
  EXPECT_EQ(*kinds.rbegin(), kPowerKindCount);
}

}  // namespace
}  // namespace content
