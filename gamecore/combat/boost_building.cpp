// BoostBuilding: subscription, decay, trigger, firing, consumption, price, markers, popup and
// saved state.
#include "gamecore/combat/boost_building.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/hud/building_info_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/offscreen_indicator.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

namespace {

// Fires a building once, when the board connects it, and turns its current percent into an attack
// boost. A placed tile makes the building's tile rejoin its group; an edge facing an active tile
// plus a connector path then leads to Activate, which marks it fired, and to Fire, which runs the
// effects and uses up connected buildings of the same level. Until then, round advances lower the
// percent toward its floor. The fired flag gates the board listener, the marker and the saved
// state, so it is set before the effects run.
constexpr std::int32_t kBuildingTileKind = 6;

bool InEditor() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && session->IsEditing();
}

const LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

std::int32_t Saturated(std::int64_t value) {
  // Clamping in 64 bits matters for the percent formula: from level 214748363 on, 10 x level + 20
  // no longer fits in 32 bits.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

float& BoostBuilding::AttackMultiplier() {
  static float multiplier = 1.0f;
  return multiplier;
}

// --- lifecycle ---

void BoostBuilding::OnEnable() {
  // Enabling starts from the level's full percent, so any decay from earlier rounds is replaced
  // here. In the editor the building is still listed, but it subscribes to nothing.
  UpdateBonusPercent();
  List().emplace_back(this);
  if (InEditor()) return;
  GameplayEventHub::TilePlaced().Add(engine::Delegate<void(HexTile*)>::Member<&BoostBuilding::OnBoardChanged>(this));
  SessionController::RoundAdvanced().Add(engine::Delegate<void()>::Member<&BoostBuilding::OnRoundStarted>(this));
  subscribed_ = true;
}

void BoostBuilding::Start() {
  UpdatePrice();
  if (InEditor() || inert) return;
  const LevelRecord* record = CurrentRecord();
  if (record == nullptr || record->layout.goalType != 0) return;
  ShowUnfiredMarker();
}

void BoostBuilding::OnDisable() {
  Unsubscribe();
  auto& list = List();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<BoostBuilding>& b) { return b.Id() == Id(); }),
             list.end());
  HideUnfiredMarker();
}

void BoostBuilding::Unsubscribe() {
  // The flag makes this harmless to repeat: firing unsubscribes first, and a later disable finds
  // nothing left to remove.
  if (!subscribed_) return;
  subscribed_ = false;
  GameplayEventHub::TilePlaced().Remove(engine::Delegate<void(HexTile*)>::Member<&BoostBuilding::OnBoardChanged>(this));
  SessionController::RoundAdvanced().Remove(engine::Delegate<void()>::Member<&BoostBuilding::OnRoundStarted>(this));
}

// --- listeners ---

void BoostBuilding::OnRoundStarted() {
  // Only while above the floor: a percent below it (an odd save or prefab) stays where it is.
  if (percent > minimumPercent) --percent;
}

void BoostBuilding::OnBoardChanged(HexTile* /*placed*/) {
  if (InEditor()) return;
  // A building consumed by a neighbour's firing earlier in this raise is still called once.
  if (fired) return;
  HexTile* tile = GetComponent<HexTile>();
  if (tile == nullptr || !tile->IsActive()) return;
  // The group and the network materials are brought up to date before the edges are examined,
  // because the path test below reads the committed group.
  tile->JoinGroup(false);
  tile->RefreshNetworkMaterials();
  for (TileEdge* edge : GetGameObject().GetComponentsInChildren<TileEdge>(true)) {
    if (!edge->FacesActiveTile()) continue;
    // The landed tile keeps an empty list for "no connector path"; a non-empty one is a path.
    if (!tile->groups.committedGroup.empty()) {
      // Marking comes first, so a tile placed while the effects run meets the fired guard and
      // cannot fire this building again. Returning at once keeps a second matching edge from doing
      // so.
      Activate();
      Fire();
      return;
    }
  }
}

// --- firing ---

void BoostBuilding::MarkFired() {
  Unsubscribe();
  fired = true;
  HideUnfiredMarker();
  CollectionExtensions::SetAllActive(unfiredObjects, false);
  CollectionExtensions::SetAllActive(firedObjects, true);
}

void BoostBuilding::Activate() {
  if (fired) return;
  MarkFired();
}

void BoostBuilding::Fire() {
  // An inert building can still be marked fired by Activate, but it stops here: no sound, no
  // boost, and no neighbours consumed.
  if (inert) return;
  // 1. the sound
  if (const AssetReferenceHub* hub = AssetReferenceHub::Instance()) {
    if (SfxPool* pool = SfxPool::Instance()) pool->Play2D(hub->boostBuilding);
  }
  // 2. the feature releases its creatures
  if (TileFeature* feature = GetComponent<TileFeature>()) {
    // The feature needs the key before the wave event, since that call is what releases the
    // creatures.
    feature->killMessageKey = killMessageKey;
    feature->OnWaveEvent();
  }
  // 3. every feature stops its active animation
  const std::vector<engine::Ref<TileFeature>> features = TileFeature::All();
  // The loop runs over a copy of the registry, so features added or removed by StopActive cannot
  // invalidate it.
  for (const auto& ref : features) {
    if (TileFeature* f = ref.Get()) f->StopActive();
  }
  HexTile* own = GetComponent<HexTile>();
  // 4. a compound structure on the growing map
  if (MapManager* map = MapManager::Instance(); map != nullptr && own != nullptr) map->PlaceComplexNear(*own);
  // 5. and 6. the boost
  const float g = static_cast<float>(percent) / 100.0f + 1.0f;
  // The percent becomes a factor, and factors compound: 50 gives 1.5, and a later building at 20
  // raises the shared value from 1.5 to 1.8. Hosts on active tiles are multiplied directly by this
  // firing's factor, not by the running total.
  AttackMultiplier() *= g;
  const std::vector<engine::Ref<UpgradeHost>> hosts = UpgradeHost::HostRegistry();
  for (const auto& ref : hosts) {
    UpgradeHost* host = ref.Get();
    if (host == nullptr) continue;
    const HexTile* tile = UpgradeHost::TileOf(*host);
    if (tile != nullptr && tile->IsActive()) host->MultiplyAttack(g);
  }
  // 7. the connected buildings of the same level, breadth first
  if (own == nullptr) return;
  std::vector<BoostBuilding*> connected;
  // Starting with the own tile in the set keeps this building out of the result and lets loops of
  // neighbours end.
  std::set<decltype(own->Id())> seen{own->Id()};
  std::deque<HexTile*> queue{own};
  while (!queue.empty()) {
    const HexTile* current = queue.front();
    queue.pop_front();
    for (const HexCell& cell : HexTile::NeighbourCellsOf(current->Cell())) {
      HexTile* neighbour = HexGridRegistry::TileAt(cell).Get();
      if (neighbour == nullptr || neighbour->kind != kBuildingTileKind || seen.count(neighbour->Id()) != 0) continue;
      BoostBuilding* building = neighbour->GetComponent<BoostBuilding>();
      // A building of another level also blocks the search: with levels 1, 2, 1 in a row, firing
      // the first does not reach the third. One that has already fired still passes the search on
      // and is skipped only when marking.
      if (building == nullptr || building->level != level) continue;
      seen.insert(neighbour->Id());
      queue.push_back(neighbour);
      connected.push_back(building);
    }
  }
  // 8. consumed silently: no sound, no creatures, no boost
  for (BoostBuilding* building : connected) {
    if (!building->fired) building->MarkFired();
  }
}

// --- price and percent ---

std::int32_t BoostBuilding::PriceOfLevel(std::int32_t level) {
  const LevelRecord* record = CurrentRecord();
  // Searching backward from position 0 can match only at the start, so this tests for a prefix.
  // Without a current record the full price applies.
  const bool halved = record != nullptr && record->layout.levelId.rfind(kHalfPriceLevelPrefix, 0) == 0;
  return PriceOfLevel(level, halved);
}

std::int32_t BoostBuilding::PriceOfLevel(std::int32_t level, bool halved) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (level < 0) {
    engine::Debug::LogWarning("BoostBuilding: level " + std::to_string(level) + " is below 0; priced as level 0");
    level = 0;
  }
  const auto half = [halved](std::int64_t p) { return halved ? p / 2 : p; };
  static constexpr std::int64_t kFirst[] = {1000, 3000, 6000};
  if (level <= 2) return static_cast<std::int32_t>(half(kFirst[level]));
  std::int64_t price = half(kFirst[2]);
  for (std::int64_t n = 3; n <= level; ++n) {
    // Halving applies at every step, not once at the end. Level 4 costs 6000 + 6000 = 12000, then
    // + 12000 = 24000; halved, it runs 3000, 4500, 8250. The full price reaches the 32-bit limit
    // at level 848 and is capped there.
    price = half(price + 6000 * (n - 2));
    // The price only grows from here on.
    if (price >= kMax) return static_cast<std::int32_t>(kMax);
  }
  return static_cast<std::int32_t>(price);
}

void BoostBuilding::UpdatePrice() {
  if (TileFeature* feature = GetComponent<TileFeature>()) feature->hitPointFactor = static_cast<float>(PriceOfLevel(level));
}

void BoostBuilding::UpdateBonusPercent() {
  const LevelRecord* record = CurrentRecord();
  if (!InEditor() && record != nullptr && record->layout.shape.expandingMap) {
    percent = kBonusFlagPercent;
  } else {
    percent = Saturated(10 * static_cast<std::int64_t>(level) + 20);
  }
}

// --- markers and popup ---

void BoostBuilding::ShowUnfiredMarker() {
  if (unfiredMarker.Get() != nullptr) return;
  // Leftover indicators, inactive ones included, are removed before the fired test, so a fired
  // building loses them too and gets no new marker.
  for (OffscreenIndicator* indicator : GetGameObject().GetComponentsInChildren<OffscreenIndicator>(true)) {
    engine::Runtime::Current().Destroy(indicator);
  }
  if (fired) return;
  const AssetRegistry* assets = AssetRegistry::Instance();
  if (assets == nullptr || !assets->UnfiredMarkerPrefab.IsValid()) return;
  engine::GameObject* marker = engine::Instantiate(assets->UnfiredMarkerPrefab, &GetGameObject());
  if (marker == nullptr) return;
  marker->GetTransform().SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
  unfiredMarker = marker;
}

void BoostBuilding::HideUnfiredMarker() {
  if (engine::GameObject* marker = unfiredMarker.Get()) engine::Runtime::Current().Destroy(marker);
  // Clearing the ref lets a later show create a new marker, since a live ref there means one
  // already exists.
  unfiredMarker.Reset();
}

void BoostBuilding::ShowInfo() {
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr || InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  auto* popup = dynamic_cast<BuildingInfoPopup*>(hud->BuildingPopup.Get());
  if (popup == nullptr) return;
  popup->Show(this);
}

void BoostBuilding::HideInfo() {
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr) return;
  InfoPopup* popup = hud->BuildingPopup.Get();
  // Only this building popup is closed; if another popup is current, it stays open and remains
  // current.
  if (popup == nullptr || InfoPopup::Current() != popup) return;
  popup->GetGameObject().SetActive(false);
  InfoPopup::ClearCurrent();
}

// --- saved state ---

BoostBuildingState BoostBuilding::CaptureState() const { return {fired, percent, buildingType, killMessageKey, level}; }

void BoostBuilding::RestoreState(const BoostBuildingState& state) {
  // A saved fired building is only marked, never fired again, so loading repeats no sound,
  // creatures or boost. In the editor the percent worked out on enabling is kept instead of the
  // saved one.
  if (state.fired) Activate();
  if (!InEditor()) percent = state.percent;
  killMessageKey = state.killMessageKey;
  level = state.level;
}

}  // namespace gamecore
