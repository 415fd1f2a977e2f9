// GoalBase: construction, evaluation, names, copying and the goal counter.
#include "gamecore/economy/goal_base.h"

#include <algorithm>

#include "gamecore/board/hex_tile.h"
#include "gamecore/core/level_store.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"

namespace gamecore {

// Keeps a goal's target and progress and turns them into a state. The values change through
// SetCurrentAndCheck, which alerts the owner's slot, while Evaluate asks the evaluator function
// first and considers expiry after it. The evaluator and targetMode describe the same choice, so
// they have to change together. A new goal's current stays 0 until its creator sets it.
GoalBase::GoalBase(HexTile* ownerTile, std::shared_ptr<UnlockableBase> rewardUnlockable, std::int32_t requiredValue,
                   std::int32_t startValue)
    : owner(ownerTile), required(requiredValue), reward(std::move(rewardUnlockable)), start(startValue) {}

// A completed or failed verdict wins over expiry, so a goal reached just as it expires still
// counts as completed. Expiry only turns an unfinished goal into a failed one.
int GoalBase::Evaluate() const {
  const int state = evaluator(*this);
  if (state == static_cast<int>(GoalState::Completed) || state == static_cast<int>(GoalState::Failed)) return state;
  return IsExpired() ? static_cast<int>(GoalState::Failed) : state;
}

// Subtracts in 64 bits, since a negative current could overflow int32. Progress past the target
// gives 0: required 5 and current 8 leave 0, not -3.
std::int32_t GoalBase::Remaining() const {
  const std::int64_t remaining = std::int64_t{required} - current;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(remaining, 0, INT32_MAX));
}

const char* GoalBase::TypeName(gamecore::GoalType type) {
  switch (type) {
    // These three types share one name and therefore one set of texts.
    case gamecore::GoalType::Network4Group:
    case gamecore::GoalType::Network5Group:
    case gamecore::GoalType::ConnectorGroup: return "EdgeGroup";
    case gamecore::GoalType::TileGroupCount: return "TileGroupCount";
    case gamecore::GoalType::PerkTier: return "PerkTier";
    case gamecore::GoalType::TileGroupSize: return "TileGroupSize";
    case gamecore::GoalType::Surround: return "Surround";
    case gamecore::GoalType::Rounds: return "Rounds";
    case gamecore::GoalType::ConnectEdges: return "ConnectEdges";
    case gamecore::GoalType::None: break;
  }
  return "None";
}

std::string GoalBase::GetName() const { return Localization::Get(std::string("goal.") + TypeName(GoalType()) + ".name"); }

std::string GoalBase::GetDescription() const {
  return Localization::Get(std::string("goal.") + TypeName(GoalType()) + ".description");
}

std::string GoalBase::AmountDescription() const {
  // The qualified call skips virtual dispatch, so an override of GetDescription can use this
  // method without calling itself. With required 12 and start 7 the text receives 5.
  const std::string text = GoalBase::GetDescription();
  const std::int64_t amount = std::int64_t{required} - start;
  try {
    return CompositeFormat::Format(text, {amount});
  } catch (const FormatError&) {
    return text;  // a translation with a broken format shows as written
  }
}

GoalRecord GoalBase::CaptureRecord() const { return GoalRecord{}; }

GoalRecord GoalBase::RecordAs(std::int32_t recordType) const {
  GoalRecord record;
  record.type = recordType;
  record.required = required;
  record.start = start;
  // 0 stands for a goal without a reward. The current value is not recorded;
  // GoalGenerator::FromRecord begins again from start.
  record.rewardKind = reward != nullptr ? reward->Id() : 0;
  record.bonus = targetMode;
  return record;
}

void GoalBase::CopyTo(GoalBase& other) const {
  other.targetMode = targetMode;
  other.evaluator = evaluator;
  other.current = current;
  // Both goals then share the same reward object; it is not cloned.
  other.reward = reward;
  other.start = start;
  other.required = required;
  other.owner = owner;
}

// Does nothing without a current level record. GoalGenerator::RequiredValue uses this counter as
// an exponent, so each count makes later reduced-mode targets grow.
void GoalBase::CountGoalCreated() {
  LevelStore* store = LevelStore::Instance();
  if (LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr) {
    record->goalCounter = ClampToInt32(std::int64_t{record->goalCounter} + 1);
  }
}

int GoalBase::ReachedOrMore(const GoalBase& goal) { return goal.current >= goal.required ? 1 : 0; }

// Overshooting fails the goal: with required 5, a current of 4 is in progress, 5 completes and 6
// fails.
int GoalBase::ExactlyReached(const GoalBase& goal) {
  if (goal.current > goal.required) return 2;
  return goal.current == goal.required ? 1 : 0;
}

void GoalBase::SetExact(bool exact) {
  targetMode = exact ? static_cast<std::int32_t>(GoalTargetMode::Exact) : static_cast<std::int32_t>(GoalTargetMode::ReachOrMore);
  evaluator = exact ? &GoalBase::ExactlyReached : &GoalBase::ReachedOrMore;
}

void GoalBase::CheckOwner() const {
  const HexTile* tile = owner.Get();
  if (GoalSlot* slot = tile != nullptr ? tile->goalSlot.Get() : nullptr) slot->Check();
}

void GoalBase::SetCurrentAndCheck(std::int32_t value) {
  const std::int32_t old = current;
  // Stored before the check, so the slot sees the new value. An unchanged value causes no check.
  current = value;
  if (current != old) CheckOwner();
}

}  // namespace gamecore
