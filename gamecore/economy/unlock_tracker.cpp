// UnlockTracker: the unlock table of the running level, its unlocks, sounds and notices.
#include "gamecore/economy/unlock_tracker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/economy/level_objectives.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/notice_feed.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

using TotalListener = engine::Event<std::int32_t>::Listener;

// Unlocks come from two sources that meet in the UnlockedKinds list. Rebuild copies the layout's
// table and unlocks its type 0 entries at once, while OnScoreChanged, subscribed to the score
// total in Awake, unlocks type 1 entries when their threshold is reached. After either one,
// RegisterNextUnlockObjective picks the nearest entry still locked, so it has to run once the list
// is up to date. Rebuild and the static queries reach the shared state through the instance
// claimed in Awake and do without it when there is none.
constexpr const char* kUnlockNoticeKey = "unlock.notice.prefix";

const LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

bool Named(std::int32_t kind) { return kind >= UnlockTracker::kFirstKind && kind <= UnlockTracker::kLastKind; }

}  // namespace

UnlockTracker* UnlockTracker::Instance() { return engine::SceneInstance<UnlockTracker>::Get(); }

void UnlockTracker::Awake() {
  engine::SceneInstance<UnlockTracker>::Claim(this);
  ScoreLedger::TotalChanged().Add(TotalListener::Member<&UnlockTracker::OnScoreChanged>(this));
}

// Removes the same member and object pair that Awake added, so score changes stop reaching this
// tracker before it gives up the instance.
void UnlockTracker::OnDestroy() {
  ScoreLedger::TotalChanged().Remove(TotalListener::Member<&UnlockTracker::OnScoreChanged>(this));
  engine::SceneInstance<UnlockTracker>::Release(this);
}

void UnlockTracker::Rebuild(bool announce) {
  UnlockTracker* self = Instance();
  if (self == nullptr) return;
  // Both lists are emptied before the record is checked. With no current level, or in play mode 1,
  // they stay empty and only kAlwaysUnlocked counts as unlocked.
  self->UnlockedKinds.clear();
  self->Entries.clear();
  const LevelRecord* record = CurrentRecord();
  if (record == nullptr || record->layout.playMode == 1) return;
  self->Entries = record->layout.unlocks;
  bool any = false;
  for (const UnlockEntry& entry : self->Entries) {
    if (entry.type != 0) continue;
    self->Unlock(entry.unlockKind);
    any = true;
  }
  // Must follow the loop: a kind unlocked from the start may also have a threshold entry, and that
  // entry must not become the next objective.
  self->RegisterNextUnlockObjective();
  if (any && announce) GameplayEventHub::UnlocksChanged().Raise();
}

// Appends without a duplicate check. A repeated kind does no harm to IsUnlocked, which only looks
// for its presence.
void UnlockTracker::AddUnlocked(std::int32_t kind) {
  if (UnlockTracker* self = Instance()) self->UnlockedKinds.push_back(kind);
}

bool UnlockTracker::IsUnlocked(std::int32_t kind) {
  if (kind == kAlwaysUnlocked) return true;
  const UnlockTracker* self = Instance();
  return self != nullptr &&
         std::find(self->UnlockedKinds.begin(), self->UnlockedKinds.end(), kind) != self->UnlockedKinds.end();
}

// A kind no unlockable exists for (layouts come from players and the server) still unlocks,
// but it has no name to announce: it is logged and left without notice or objective.
void UnlockTracker::Unlock(std::int32_t kind) {
  AddUnlocked(kind);
  if (!Named(kind)) engine::Debug::LogWarning("Unlock table names unknown unlockable kind " + std::to_string(kind));
}

void UnlockTracker::OnScoreChanged(std::int32_t total) {
  bool any = false;
  // Walks a copy, so the loop stays valid even if something called from its body replaces Entries,
  // as Rebuild does.
  for (const UnlockEntry& entry : std::vector<UnlockEntry>(Entries)) {
    // Reaching the threshold exactly is enough: at threshold 100 a total of 99 skips the entry and
    // 100 unlocks it. IsUnlocked is asked afresh for each entry, so a second entry of the same
    // kind is skipped once the first has unlocked it. A falling total takes nothing back.
    if (entry.type != 1 || IsUnlocked(entry.unlockKind) || total < entry.threshold) continue;
    Unlock(entry.unlockKind);
    any = true;
    PlayUnlockSound(entry.unlockKind);
    NoticeFeed* feed = NoticeFeed::Instance();
    if (feed == nullptr || !Named(entry.unlockKind)) continue;
    const std::shared_ptr<UnlockableBase> unlockable = UnlockableFactory::Create(entry.unlockKind);
    if (unlockable != nullptr) feed->Post(Localization::Get(kUnlockNoticeKey) + unlockable->GetName());
  }
  if (!any) return;
  // Raised once after the whole table, so listeners see all unlocks of this score change together.
  GameplayEventHub::UnlocksChanged().Raise();
  RegisterNextUnlockObjective();
}

void UnlockTracker::RegisterNextUnlockObjective() {
  const UnlockEntry* next = nullptr;
  std::int32_t best = std::numeric_limits<std::int32_t>::max();
  for (const UnlockEntry& entry : Entries) {
    // The strict comparison keeps the earlier entry on a tie: thresholds 500, 200, 200 select the
    // second entry.
    if (entry.type != 1 || IsUnlocked(entry.unlockKind) || entry.threshold >= best) continue;
    best = entry.threshold;
    next = &entry;
  }
  // When the nearest entry has a kind outside the named range, no objective is added; the search
  // does not move on to a later threshold.
  if (next == nullptr || !Named(next->unlockKind)) return;
  ObjectiveRegistry::Add(std::make_shared<Objective09>(next->unlockKind, next->threshold));
}

void UnlockTracker::PlayUnlockSound(std::int32_t kind) {
  // This range also protects the array index below, where kind 1 reads slot 0 and kind 7 reads
  // slot 6.
  if (kind < 1 || kind > 7) return;
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool == nullptr || hub == nullptr) return;
  const std::array<const AudioClipRef*, 7> clips{&hub->unlock1, &hub->unlock2, &hub->unlock3, &hub->unlock4,
                                                  &hub->unlock5, &hub->unlock6, &hub->unlock7};
  pool->Play2D(*clips[static_cast<std::size_t>(kind - 1)]);
}

void UnlockTracker::Reset() { engine::SceneInstance<UnlockTracker>::Reset(); }

}  // namespace gamecore
