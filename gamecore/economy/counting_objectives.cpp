// The counting objectives' listeners and counts.
#include "gamecore/economy/counting_objectives.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/wrapping_math.h"

namespace gamecore {
namespace {

using TileListener = engine::Delegate<void(HexTile*)>;

// Five objectives turn game events into progress: Objective14 listens to the score ledger, the
// other four to tile placement. Objective12 and Objective14 add one per matching event,
// Objective11 keeps the largest group size seen, and Objective13 and Objective15 recount a whole
// registry and add only the rise since the count they last stored. Each handler updates Progress
// first, then calls Render, then AdvanceProgress.
bool IsConnectorKind(const HexTile& tile) { return tile.kind == 1 || tile.kind == 2; }

}  // namespace

// --- Objective13 ---

std::int32_t Objective13::CountFiredPowers() {
  std::int32_t count = 0;
  for (const engine::Ref<TilePowerBase>& ref : TilePowerBase::AllPowers()) {
    // References whose power is gone are skipped, so the count can fall between calls.
    if (const TilePowerBase* power = ref.Get(); power != nullptr && power->used) ++count;
  }
  return count;
}

std::string Objective13::GetTitle() { return Localized(economy_names::kTitleSuffix); }
// Unsubscribe builds its delegate from the same method and object, so the two must be changed
// together for the removal to match.
void Objective13::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective13::OnTilePlaced>(this)); }
void Objective13::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective13::OnTilePlaced>(this)); }

// The placed tile is ignored because the recount covers all powers; one used between placements is
// picked up at the next placement.
void Objective13::OnTilePlaced(HexTile* /*tile*/) {
  const std::int32_t n = CountFiredPowers();
  // A fall in the count takes no progress back, and LastFired stays at its peak. From 3, a count
  // of 5 adds 2, a later 4 is ignored, and 6 then adds 1.
  if (n <= LastFired) return;
  Progress = wrapping::Add(Progress, wrapping::Sub(n, LastFired));
  // Stored before the calls below, so a placement event raised from within them would not count
  // the same rise twice.
  LastFired = n;
  Render();
  AdvanceProgress();
}

// --- Objective12 ---

std::string Objective12::GetTitle() { return Localized(economy_names::kTitleSuffix); }
void Objective12::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective12::OnTilePlaced>(this)); }
void Objective12::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective12::OnTilePlaced>(this)); }

void Objective12::OnTilePlaced(HexTile* tile) {
  if (tile == nullptr || !IsConnectorKind(*tile)) return;
  const BoardObject* object = HexGridRegistry::ObjectAt(tile->Cell()).Get();
  // This is the board object's kind, a separate number from the tile kind tested above; the
  // connector must lie on a cell holding an object of kind 2.
  if (object == nullptr || object->kind != 2) return;
  Progress = wrapping::Add(Progress, 1);
  Render();
  AdvanceProgress();
}

// --- Objective11 ---

std::string Objective11::GetTitle() { return Localized(economy_names::kTitleSuffix); }
void Objective11::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective11::OnTilePlaced>(this)); }
void Objective11::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective11::OnTilePlaced>(this)); }

void Objective11::OnTilePlaced(HexTile* tile) {
  if (tile == nullptr || !IsConnectorKind(*tile)) return;
  const std::size_t length = tile->groups.committedGroup.size();
  if (length == 0) return;
  // Progress is a maximum, so at 7 a group of 5 leaves it at 7. The size is capped before the cast
  // because a larger one would not fit in 32 signed bits.
  Progress = std::max(Progress, static_cast<std::int32_t>(std::min<std::size_t>(length, INT32_MAX)));
  Render();
  AdvanceProgress();
}

// --- Objective14 ---

std::string Objective14::GetTitle() { return Localized(economy_names::kTitleSuffix); }
void Objective14::Subscribe() { ScoreLedger::SixSidesClosed().Add(engine::Delegate<void()>::Member<&Objective14::OnSixSidesClosed>(this)); }
void Objective14::Unsubscribe() {
  ScoreLedger::SixSidesClosed().Remove(engine::Delegate<void()>::Member<&Objective14::OnSixSidesClosed>(this));
}

void Objective14::OnSixSidesClosed() {
  Progress = wrapping::Add(Progress, 1);
  Render();  // writes nothing once the row is gone
  AdvanceProgress();
}

// --- Objective15 ---

std::int32_t Objective15::CountRewardedHosts() {
  std::int32_t count = 0;
  for (const engine::Ref<UpgradeHost>& ref : UpgradeHost::HostRegistry()) {
    const UpgradeHost* host = ref.Get();
    if (host == nullptr) continue;
    // The path runs from host to tile to the rewards on the tile's game object, and a host with a
    // link missing is left out.
    const HexTile* tile = UpgradeHost::TileOf(*host);
    if (tile == nullptr) continue;
    const TileRewards* rewards = TileRewards::Of(tile->GetGameObject());
    // A host counts once from its second granted reward on; further rewards add nothing.
    if (rewards != nullptr && rewards->GrantedCount() >= 2) ++count;
  }
  return count;
}

std::string Objective15::GetTitle() { return Localized(economy_names::kTitleSuffix); }
void Objective15::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective15::OnTilePlaced>(this)); }
void Objective15::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective15::OnTilePlaced>(this)); }

void Objective15::OnTilePlaced(HexTile* /*tile*/) {
  const std::int32_t n = CountRewardedHosts();
  // Uses the same peak rule as Objective13: after 4, a count of 3 is ignored and 5 adds 1.
  if (n <= LastCount) return;
  Progress = wrapping::Add(Progress, wrapping::Sub(n, LastCount));
  LastCount = n;
  Render();
  AdvanceProgress();
}

}  // namespace gamecore
