// SessionController: the instance, the round-advance event, the creature register, the quiet
// board, the level flags, the level id and the level end's guard.
#include "gamecore/core/session_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/creature.h"
#include "gamecore/core/level_store.h"
#include "gamecore/hud/health_bar_widget.h"

namespace gamecore {

SessionController* SessionController::Instance() {
  return engine::SceneInstance<SessionController>::Get();
}

engine::Event<>& SessionController::RoundAdvanced() {
  static engine::Event<> event("SessionController::RoundAdvanced");
  return event;
}

std::string SessionController::GetLevelId() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  return record != nullptr ? record->layout.levelId : std::string();
}

void SessionController::RegisterCreature(Creature& creature) {
  trackedCreatures.emplace_back(&creature);
  if (creature.GetShieldBar() != nullptr || !healthBarPrefab.IsValid()) return;
  engine::GameObject* bar = engine::Instantiate(healthBarPrefab, &creature.GetGameObject());
  if (bar == nullptr) return;
  const engine::Collider* collider = creature.GetComponent<engine::Collider>();
  if (collider != nullptr) {
    const engine::Bounds bounds = collider->GetBounds();
    bar->GetTransform().SetPosition(bounds.center + engine::Vector3{0.0f, bounds.extents.y, 0.0f});
  }
  if (HealthBarWidget* widget = bar->GetComponent<HealthBarWidget>()) creature.AttachHealthBar(*widget);
}

std::int32_t SessionController::GetLayoutParameter(std::int32_t key) const {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record == nullptr) return 0;
  for (const LayoutParameter& parameter : record->layout.parameters) {
    if (parameter.key == key) return parameter.value;
  }
  return 0;
}

void SessionController::LoseLives(std::int32_t amount, HexTile* /*tile*/) {
  LevelStore* store = LevelStore::Instance();
  LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record == nullptr || record->lives <= 0) return;
  record->lives = record->lives > amount ? record->lives - amount : 0;
  if (record->lives == 0) EndLevel(false);
}

void SessionController::EndLevel(bool won) {
  if (levelEnded) return;
  levelEnded = true;
  levelWon = won;
  // A copy: a dying creature may register another.
  const std::vector<engine::Ref<Creature>> creatures = trackedCreatures;
  for (const auto& ref : creatures) {
    Creature* creature = ref.Get();
    if (creature != nullptr && creature->hitPoints > 0.0) creature->Die();
  }
}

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

void SessionController::Reset() {
  engine::SceneInstance<SessionController>::Reset();
  RoundAdvanced().RemoveAllListeners();
}

void SessionController::Awake() { engine::SceneInstance<SessionController>::Claim(this); }

void SessionController::OnDestroy() {
  engine::SceneInstance<SessionController>::Release(this);
}

}  // namespace gamecore
