// The achievement manager: unlocks, the meta achievement, pop-ups and the sign-in merge.
#include "gamecore/platform/achievement_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/waits.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

namespace {

// Turns an unlock into a flag, a saved id, a platform call and, if no platform takes it, a pop-up.
// Unlock is the common path, and the flag it sets first ends repeated calls as well as the nested
// call for the meta achievement. An active PopupRoot means that a pop-up is showing, so later ones
// wait in PopupQueue until PopupRoutine reaches them. SyncRoutine first restores flags from the
// progress data and then sends what the platforms report through Unlock.
constexpr float kPopupSeconds = 3.0f;

// Indexed by achievement id, so the order must match AchievementId. The names become part of
// localisation keys, and renaming one changes the key that is looked up.
constexpr std::array<const char*, kAchievementCount> kNames = {
    "AllAchievements",        "FirstLevelWon",       "FirstUpgradeChosen",      "UpgradeCompleted",
    "HuntedCreatureKilled",   "TileMarkerFound",     "SevenUpgrades",           "EighteenLevels",
    "FortyPlacements",        "EightyPlacements",    "FirstCategoryCompleted",  "SecondCategoryCompleted",
    "ThirdCategoryCompleted", "AllGoalTypes",        "NetworkBonusHundred",     "AllUpgrades",
    "SpecialBoardObject",     "SpecialObjective",    "TopPerkTier",             "FiftyGoals",
    "LevelWon",               "Reserved",
};

std::string DescriptionKey(std::int32_t id) {
  std::string key = online_names::kAchievementDescriptionKeyTemplate;
  const auto at = key.find("{0}");
  // The template must contain the placeholder, since replace throws std::out_of_range when find
  // returns npos. A template "X_{0}" with id 5 gives "X_TileMarkerFound".
  key.replace(at, 3, AchievementIdName(id));
  return key;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::string AchievementIdName(std::int32_t id) {
  if (id < 0 || id >= kAchievementCount) return std::to_string(id);
  return kNames[static_cast<std::size_t>(id)];
}

AchievementManager::AchievementManager() : PopupWait(kPopupSeconds) {}

AchievementManager* AchievementManager::Instance() {
  return engine::SceneInstance<AchievementManager>::Get();
}

void AchievementManager::Awake() { engine::SceneInstance<AchievementManager>::Claim(this); }

void AchievementManager::OnDestroy() { engine::SceneInstance<AchievementManager>::Release(this); }

void AchievementManager::Reset() { engine::SceneInstance<AchievementManager>::Reset(); }

int AchievementManager::CountUnlocked() const {
  return static_cast<int>(std::count_if(AchievementEntries.begin(), AchievementEntries.end(),
                                        [](const AchievementEntry& e) { return e.Unlocked; }));
}

void AchievementManager::Unlock(std::int32_t id) {
  // Checks the id before anything changes. A negative id becomes a huge index in the cast and
  // throws as well.
  AchievementEntry& entry = AchievementEntries.at(static_cast<std::size_t>(id));
  // The second test matters when the scene's list is longer than the enumeration: such extra
  // entries are never unlocked here.
  if (entry.Unlocked || id >= kAchievementCount) return;
  entry.Unlocked = true;

  if (ProgressStore* store = ProgressStore::Instance()) {
    auto& ids = store->Data.achievements;
    // The id may already be saved while the flag is still unset, for example before a
    // synchronisation. Testing for it avoids a duplicate and a needless save.
    if (!Contains(ids, id)) {
      ids.push_back(id);
      store->Save();
    }
  }

  const bool taken = PlatformServices::UnlockAchievement(id);
  // The nested call raises the count from 20 to 21, so it does not trigger itself again. It also
  // finishes before this unlock's own pop-up: if no platform takes either one, the meta
  // achievement shows first and this one queues behind it.
  if (CountUnlocked() == kMetaAchievementThreshold) Unlock(AchievementId::AllAchievements);
  if (taken) return;

  engine::GameObject* root = PopupRoot.Get();
  if (root != nullptr && root->ActiveSelf()) {
    PopupQueue.push_back(id);
    return;
  }
  FillPopup(id);
  if (root != nullptr) root->SetActive(true);
  StartCoroutine(PopupRoutine());
  // The sound belongs to opening the pop-up from its hidden state; queued ones follow without it.
  SfxPool* pool = SfxPool::Instance();
  if (pool == nullptr) throw engine::MissingReferenceError("AchievementManager: no SfxPool");
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  pool->Play2D(hub != nullptr ? hub->achievementUnlocked : AudioClipRef());
}

void AchievementManager::FillPopup(std::int32_t id) {
  if (auto* image = PopupImage.Get()) image->SetSprite(AchievementEntries.at(static_cast<std::size_t>(id)).Icon.Get());
  if (auto* title = PopupTitle.Get()) title->SetText(Localization::Get(online_names::kAchievementPopupTitleKey));
  if (auto* description = PopupDescription.Get()) description->SetText(Localization::Get(DescriptionKey(id)));
}

engine::Coroutine AchievementManager::PopupRoutine() {
  co_await engine::WaitForSeconds(PopupWait);
  if (PopupQueue.empty()) {
    if (auto* root = PopupRoot.Get()) root->SetActive(false);
    co_return;
  }
  const std::int32_t next = PopupQueue.front();
  PopupQueue.pop_front();
  // The root stays active between queued pop-ups, which makes Unlock keep queueing instead of
  // starting a second routine. Three unlocks in a row therefore take 3 + 3 + 3 = 9 seconds, after
  // which the empty queue hides the root.
  FillPopup(next);
  StartCoroutine(PopupRoutine());
}

engine::Coroutine AchievementManager::SyncRoutine() {
  ProgressStore* store = ProgressStore::Instance();
  if (store == nullptr) {
    engine::Debug::LogError("AchievementManager: no progress data to synchronise with");
    co_return;
  }
  const int count = static_cast<int>(AchievementEntries.size());
  for (int id = 0; id < count; ++id) {
    AchievementEntry& entry = AchievementEntries[static_cast<std::size_t>(id)];
    if (!entry.Unlocked && Contains(store->Data.achievements, id)) {
      // Sets the flag directly instead of calling Unlock, because the id is already saved and an
      // achievement earned earlier should not pop up again.
      entry.Unlocked = true;
      PlatformServices::UnlockAchievement(id);
    }
  }
  for (int id = 0; id < count; ++id) {
    // Here Unlock is wanted, as it writes the platform's achievement into the progress data. Those
    // already flagged by the first pass return at once.
    if (PlatformServices::IsAchievementUnlocked(id)) Unlock(id);
  }
  // The first pass sets flags without looking at the count, so 20 saved ids without the meta
  // achievement among them would otherwise leave it locked.
  if (CountUnlocked() == kMetaAchievementThreshold) Unlock(AchievementId::AllAchievements);
}

engine::Coroutine AchievementManager::RunSyncRoutine() {
  auto sync = SyncRoutine();
  co_await sync;
}

}  // namespace gamecore
