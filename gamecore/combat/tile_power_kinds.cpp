// The effects of the tile power kinds, and kind 14's turn into another kind.
#include "gamecore/combat/tile_power_kinds.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/creature_modifier_base.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/game_hud.h"

namespace gamecore {

namespace {

// Carries out what a tile power does at the moment it fires. An effect finds its targets either by
// area, through the helpers that collect tiles or attackers around the power's own tile, or in
// shared state such as the current level record, the deck and the lists of features and buildings.
// A missing tile, component or manager is passed over silently, so the effect does less or
// nothing, while the fired flag is left to the base class. The mystery power instead hands its
// object over to a newly added power.
LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

// The live tiles within the radius of the power's own tile, in the cells' breadth-first order.
std::vector<HexTile*> TilesAround(const TilePowerBase& power, int radius) {
  // Stays empty when the power has no tile of its own, which turns every area effect built on it
  // into a no-op.
  std::vector<HexTile*> tiles;
  const HexTile* own = power.OwnTile();
  if (own == nullptr) return tiles;
  for (const HexCell& cell : HexTile::CellsWithin(own->X(), own->Y(), radius, false)) {
    if (HexTile* tile = HexGridRegistry::TileAt(cell).Get()) tiles.push_back(tile);
  }
  return tiles;
}

// The attackers of the hosts on the live kind-0 tiles within the radius.
std::vector<AttackerBase*> AttackersAround(const TilePowerBase& power, int radius) {
  std::vector<AttackerBase*> attackers;
  for (HexTile* tile : TilesAround(power, radius)) {
    if (tile->kind != 0) continue;
    const UpgradeHost* host = tile->GetGameObject().GetComponentInChildren<UpgradeHost>(true);
    // A tile without a host, or a host without an attacker, adds nothing, so callers can use the
    // pointers without a null test.
    if (AttackerBase* attacker = host != nullptr ? host->GetAttacker() : nullptr) attackers.push_back(attacker);
  }
  return attackers;
}

}  // namespace

void TilePowerKind1::Activate() {
  if (TileDeck* deck = TileDeck::Instance()) deck->InsertKindAt(0, 7);
}

void TilePowerKind2::Activate() {
  LevelRecord* record = CurrentRecord();
  if (record == nullptr) return;
  // The lives go into the record even when no session is running; only the maximum and the display
  // depend on one.
  record->lives += kLives;
  if (SessionController* session = SessionController::Instance()) {
    // The maximum rises only when the new count passes it: with a maximum of 20, going from 19 to
    // 21 lifts it to 21, while going from 10 to 12 leaves it at 20.
    session->livesMaximum = std::max(session->livesMaximum, record->lives);
    session->RefreshLivesDisplay();
  }
}

void TilePowerKind3::Activate() {
  // Walks a copy of the list, so the loop stays valid even if stopping a feature changes the
  // registered one. The features are stopped before the round event goes out.
  const std::vector<engine::Ref<TileFeature>> features = TileFeature::All();
  for (const auto& ref : features) {
    if (TileFeature* feature = ref.Get()) feature->StopActive();
  }
  // The round listeners react; the record's round counter stays.
  SessionController::RoundAdvanced().Raise();
}

void TilePowerKind4::Activate() {
  for (HexTile* tile : TilesAround(*this, kRadius)) {
    for (CreatureModifierBase* modifier : tile->GetGameObject().GetComponentsInChildren<CreatureModifierBase>(true)) {
      modifier->Multiply(kFactor);
    }
  }
}

void TilePowerKind5::Activate() {
  for (HexTile* tile : TilesAround(*this, kRadius)) {
    if (tile->kind != 0) continue;
    if (GoalSlot* slot = tile->goalSlot.Get()) slot->ScaleTarget(kFactor);
  }
}

void TilePowerKind6::Activate() {
  const HexTile* own = OwnTile();
  if (own == nullptr) return;
  // Goes over the cells themselves and not over TilesAround, which would drop the cells that hold
  // no live tile.
  for (const HexCell& cell : HexTile::CellsWithinOf(own->Cell(), kRadius, false)) HexGridRegistry::ClearCell(cell, false);
}

void TilePowerKind7::Activate() {
  // Reaches only the attackers present at this moment. The kind's restore hook relies on the same
  // effect being applied again.
  for (AttackerBase* attacker : AttackersAround(*this, kRadius)) attacker->MultiplyRate(kFactor);
}

void TilePowerKind8::Activate() {
  for (HexTile* tile : TilesAround(*this, kRadius)) {
    // Tiles of kind 6 keep their feature and goal. On the others a goal is cleared only where a
    // feature was found.
    if (tile->kind == 6) continue;
    TileFeature* feature = tile->GetComponent<TileFeature>();
    if (feature == nullptr) continue;
    feature->Deactivate();
    if (GoalSlot* slot = tile->goalSlot.Get()) slot->ClearGoal();
  }
}

void TilePowerGroupPlacer::Activate() {
  const HexTile* own = OwnTile();
  if (own == nullptr) return;
  // Candidates are cells whose board object has kind 0; with none in range nothing is placed.
  std::vector<HexCell> cells;
  for (const HexCell& cell : HexTile::CellsWithin(own->X(), own->Y(), kRadius, false)) {
    const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
    if (object != nullptr && object->kind == 0) cells.push_back(cell);
  }
  if (cells.empty()) return;
  // Shuffling makes the front cell a random pick among the candidates, and that cell is where the
  // group is started.
  CollectionExtensions::Shuffle(cells);
  MapManager* map = MapManager::Instance();
  if (map == nullptr) return;
  const ObjectPrefabEntry* entry = map->FirstObjectEntryOfKind(ObjectType());
  if (entry == nullptr) return;
  const std::int32_t size = XorShiftRandom::RangeBetween(entry->minCount, entry->maxCount);
  const MapManager::GroupPtr group = map->CreateGroup(entry->prefab, size, cells.front(), kCellFilter);
  const engine::PrefabRef effect = SpawnEffect();
  // The group already stands by now, so a missing effect prefab costs only the visual effect, not
  // the objects.
  if (group == nullptr || !effect.IsValid()) return;
  for (const auto& member : group->members) {
    const BoardObject* object = member.Get();
    if (object == nullptr) continue;
    engine::GameObject* copy = PrefabPool::Spawn(effect);
    if (copy == nullptr) continue;
    // The pooled copy is moved before it is activated, so it does not start at the place of its
    // last use.
    copy->GetTransform().SetPosition(object->GetTransform().Position());
    copy->SetActive(true);
  }
}

engine::PrefabRef TilePowerKind9::SpawnEffect() const {
  const AssetRegistry* assets = AssetRegistry::Instance();
  return assets != nullptr ? assets->Type6SpawnEffectPrefab : engine::PrefabRef{};
}

engine::PrefabRef TilePowerKind13::SpawnEffect() const {
  const AssetRegistry* assets = AssetRegistry::Instance();
  return assets != nullptr ? assets->Type4SpawnEffectPrefab : engine::PrefabRef{};
}

void TilePowerKind10::Activate() {
  // Only buildings that have fired by now are touched; one that fires later keeps its factor.
  // Repeated powers multiply: two of them take a factor of 1.0 to 0.81.
  const std::vector<engine::Ref<BoostBuilding>> buildings = BoostBuilding::AllBuildings();
  for (const auto& ref : buildings) {
    const BoostBuilding* building = ref.Get();
    if (building == nullptr || !building->HasFired()) continue;
    if (TileFeature* feature = building->GetComponent<TileFeature>()) feature->hitPointFactor *= kFactor;
  }
}

void TilePowerKind11::Activate() {
  // The factor belongs to the level record, so no radius applies, and repeated powers compound:
  // 1.0 becomes 1.1, then 1.21.
  if (LevelRecord* record = CurrentRecord()) record->factor *= kFactor;
}

void TilePowerKind12::Activate() {
  for (HexTile* tile : TilesAround(*this, kRadius)) {
    TileFeature* feature = tile->GetComponent<TileFeature>();
    if (feature == nullptr) continue;
    // Unlike kind 8 this does not skip tiles of kind 6, and it does not bring back a goal that
    // kind 8 cleared.
    feature->switchedOn = true;
    feature->PlayActive();
    if (GoalSlot* slot = tile->goalSlot.Get()) {
      if (TileRewards* rewards = slot->rewards.Get()) rewards->ClearGranted();
    }
  }
}

void TilePowerKind15::Activate() {
  for (AttackerBase* attacker : AttackersAround(*this, kRadius)) attacker->MultiplyDamage(kFactor);
}

void TilePowerKind16::Activate() {
  if (LevelRecord* record = CurrentRecord()) ++record->redraws;
  GameHud::RefreshUndoCounter();
}

// --- kind 14 ---

void TilePowerKind14::Activate() {
  // The qualified call is needed because this class overrides the method with an empty body. It
  // puts the ready visuals back after firing has shown the fired ones.
  TilePowerBase::RefreshMarkerVisibility();
  const SessionController* session = SessionController::Instance();
  // In the level editor the power stops here and keeps its kind.
  if (session != nullptr && session->IsEditing()) return;
  // Starting from its own kind, 14, guarantees at least one draw. A draw of 11 gives 12 and is
  // repeated. Even under play mode 1 the kinds 1, 5, 6, 13 and 16 remain, so the loop has results
  // it can end on.
  int kind = GetKind();
  while (kind == 12 || kind == kMysteryKind || !IsKindAllowed(kind)) kind = XorShiftRandom::Range(16) + 1;
  AddPowerComponent(GetGameObject(), kind);
  // Destroys this component only; the object lives on with the power just added.
  engine::Runtime::Current().Destroy(this);
}

TilePowerBase* TilePowerKind14::AddPowerComponent(engine::GameObject& object, int kind) {
  // A new kind needs its own case here, or drawing it would remove the mystery power without a
  // successor. Cases 12 and 14 are not reached from Activate, whose loop rejects both.
  switch (kind) {
    case 1: return object.AddComponent<TilePowerKind1>();
    case 2: return object.AddComponent<TilePowerKind2>();
    case 3: return object.AddComponent<TilePowerKind3>();
    case 4: return object.AddComponent<TilePowerKind4>();
    case 5: return object.AddComponent<TilePowerKind5>();
    case 6: return object.AddComponent<TilePowerKind6>();
    case 7: return object.AddComponent<TilePowerKind7>();
    case 8: return object.AddComponent<TilePowerKind8>();
    case 9: return object.AddComponent<TilePowerKind9>();
    case 10: return object.AddComponent<TilePowerKind10>();
    case 11: return object.AddComponent<TilePowerKind11>();
    case 12: return object.AddComponent<TilePowerKind12>();
    case 13: return object.AddComponent<TilePowerKind13>();
    case 14: return object.AddComponent<TilePowerKind14>();
    case 15: return object.AddComponent<TilePowerKind15>();
    case 16: return object.AddComponent<TilePowerKind16>();
    default: return nullptr;
  }
}

}  // namespace gamecore
