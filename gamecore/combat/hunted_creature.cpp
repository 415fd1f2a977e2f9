// HuntedCreature: the kill's score, sound, popup, achievement and notice, and the win check.
#include "gamecore/combat/hunted_creature.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

// Handles the death of a hunted creature and decides whether that wins the level. The base class
// deals with the kill first, then come score, sound, popup and achievement. The win check comes
// last: at once, or when the notice dialog calls back if there is a notice to show. It ends the
// level, stops quietly, or sends the camera to a building as a hint.
void HuntedCreature::OnKilled(int sourceId) {
  Creature::OnKilled(sourceId);
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  AchievementManager* achievements = AchievementManager::Instance();
  if (pool == nullptr || hub == nullptr || achievements == nullptr) {
    engine::Debug::LogError("HuntedCreature: the sound pool, the asset hub or the achievement manager is missing.", this);
    return;
  }
  const std::int32_t before = ScoreLedger::KillBase();
  ScoreLedger::AddKill();
  // The gain is measured as the change in the kill base around AddKill, so the popup shows just
  // what this kill added. Reading the base any later would make it zero.
  const std::int32_t gain = ScoreLedger::KillBase() - before;
  pool->Play2D(hub->huntedCreatureKilled);
  ScoreLedger::ShowPointsPopup(Body().Position(), gain, true);
  achievements->Unlock(kKillAchievement);
  MessageDialog* dialog = MessageDialog::Instance();
  if (noticeKey.empty() || dialog == nullptr) {
    CheckAllCleared();
    return;
  }
  // The callback captures nothing and calls a static method, so it doesn't matter whether this
  // creature still exists when the dialog closes.
  dialog->ShowMessage("", Localization::Get(noticeKey), [] { CheckAllCleared(); });
}

void HuntedCreature::CheckAllCleared() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record == nullptr || record->layout.goalType != 0) return;
  SessionController* session = SessionController::Instance();
  if (session != nullptr) {
    for (const auto& ref : session->trackedCreatures) {
      const auto* hunted = dynamic_cast<const HuntedCreature*>(ref.Get());
      // Creatures may still be listed after death, so hit points decide who is alive. The cast
      // gives null for empty references and for other creature types, and both are passed over.
      if (hunted != nullptr && hunted->hitPoints > 0.0) return;
    }
  }
  bool anyUnfired = false;
  std::int32_t lowest = INT32_MAX;
  const BoostBuilding* candidate = nullptr;
  for (const auto& ref : BoostBuilding::AllBuildings()) {
    const BoostBuilding* building = ref.Get();
    if (building == nullptr || building->fired) continue;
    anyUnfired = true;
    // The <= lets a later type 2 building of equal level replace the earlier candidate.
    if (building->level <= lowest) {
      lowest = building->level;
      if (building->buildingType == 2) candidate = building;
    }
  }
  // An empty building list also counts as everything fired, so such a level is won once the hunted
  // creatures are dead.
  if (!anyUnfired) {
    if (session != nullptr) session->EndLevel(true);
    return;
  }
  if (record->layout.levelId != combat_names::kHuntHintLevelId || candidate == nullptr) return;
  const engine::Vector3 point = candidate->GetTransform().Position() - engine::Vector3::Forward() * kHintBack;
  // The routine goes to the shared runner because this method is static and has no component of
  // its own to run it on.
  CoroutineRunner::Run(FocusRoutine(point));
}

engine::Coroutine HuntedCreature::FocusRoutine(engine::Vector3 point) {
  if (CameraRig* rig = CameraRig::Instance()) rig->FocusOn(point, true, kHintDistance, false, 0.0f);
  co_await engine::WaitForSecondsRealtime(kHintSeconds);
  // The rig is fetched again because the one from before the wait may be gone by now.
  if (CameraRig* rig = CameraRig::Instance()) rig->EndFocus(true);
}

}  // namespace gamecore
