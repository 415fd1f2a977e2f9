// CreatureModifierBase: the rounds and the layout offsets.
#include "gamecore/combat/creature_modifier_base.h"

#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"

namespace gamecore {

// A missing store or record counts as 0 rounds; counters 0 and 1 both give 0, and 5 gives 4.
std::int32_t CreatureModifierBase::RoundsPlayed() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  const std::int32_t rounds = record != nullptr ? record->rounds : 0;
  return rounds < 2 ? 0 : rounds - 1;
}

// Not clamped: a counter of 3 and an offset of 5 give 2 - 5 = -3, so callers must cope with
// negative strengths.
std::int32_t CreatureModifierBase::Strength(std::int32_t key) {
  const SessionController* session = SessionController::Instance();
  const std::int32_t offset = session != nullptr ? session->GetLayoutParameter(key) : 0;
  return RoundsPlayed() - offset;
}

}  // namespace gamecore
