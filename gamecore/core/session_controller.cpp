// SessionController: the instance, the round-advance event, the creature register, the quiet
// board, the level flags and the placement's entry points.
#include "gamecore/core/session_controller.h"

#include <algorithm>

#include "engine/core/scene_instance.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/core/level_store.h"
#include "gamecore/combat/creature.h"

namespace gamecore {

SessionController* SessionController::Instance() {
  return engine::SceneInstance<SessionController>::Get();
}

engine::Event<>& SessionController::RoundAdvanced() {
  static engine::Event<> event("SessionController::RoundAdvanced");
  return event;
}

void SessionController::RegisterCreature(Creature& creature) { trackedCreatures.emplace_back(&creature); }

bool SessionController::IsBoardQuiet() const { return !TileFeature::AnySpawning() && trackedCreatures.empty(); }

bool SessionController::HasLevelFlag(std::int32_t id) {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  return record != nullptr && std::find(record->levelFlags.begin(), record->levelFlags.end(), id) != record->levelFlags.end();
}

void SessionController::SetLevelFlag(std::int32_t id) {
  LevelStore* store = LevelStore::Instance();
  LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record != nullptr && !HasLevelFlag(id)) record->levelFlags.push_back(id);
}

void SessionController::EndLevel(bool /*won*/) {}

void SessionController::StartPostPlacement(HexTile* /*tile*/) {}

engine::CoroutineHandle SessionController::RestoreSnapshot(SessionSnapshot /*snapshot*/, bool /*callerShowsLoading*/) {
  PlacementFitIndex::ClearReady();
  return {};
}

void SessionController::Reset() {
  engine::SceneInstance<SessionController>::Reset();
  RoundAdvanced().RemoveAllListeners();
}

void SessionController::Awake() { engine::SceneInstance<SessionController>::Claim(this); }

void SessionController::OnDestroy() {
  engine::SceneInstance<SessionController>::Release(this);
}

}  // namespace gamecore
