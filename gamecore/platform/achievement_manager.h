// AchievementManager: the game's 22 achievements. An unlock is recorded in the progress data,
// passed to the platforms through the facade, unlocks the meta achievement 0 once 20 are
// unlocked, and shows the manager's own pop-up for 3 s of scaled time when no platform took it
// (further pop-ups queue). After an account sign-in, the synchronisation routine merges the
// progress data, the platforms' state and the manager's flags. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

// The achievements; a value's name is formatted into its localisation keys.
enum class AchievementId : std::int32_t {
  AllAchievements = 0,
  FirstLevelWon = 1,
  FirstUpgradeChosen = 2,
  UpgradeCompleted = 3,
  HuntedCreatureKilled = 4,
  TileMarkerFound = 5,
  SevenUpgrades = 6,
  EighteenLevels = 7,
  FortyPlacements = 8,
  EightyPlacements = 9,
  FirstCategoryCompleted = 10,
  SecondCategoryCompleted = 11,
  ThirdCategoryCompleted = 12,
  AllGoalTypes = 13,
  NetworkBonusHundred = 14,
  AllUpgrades = 15,
  SpecialBoardObject = 16,
  SpecialObjective = 17,
  TopPerkTier = 18,
  FiftyGoals = 19,
  LevelWon = 20,
  Reserved = 21,
};

inline constexpr std::int32_t kAchievementCount = 22;
// The meta achievement 0 unlocks when exactly this many are unlocked.
inline constexpr std::int32_t kMetaAchievementThreshold = 20;

// The value's name ("TileMarkerFound"); the decimal text for a value outside the enumeration.
std::string AchievementIdName(std::int32_t id);

struct AchievementEntry {
  engine::Ref<engine::ui::Sprite> Icon;
  engine::Ref<engine::ui::Sprite> LockedIcon;  // none: the page uses Icon
  bool Hidden = false;
  bool Unlocked = false;
};

class AchievementManager : public engine::Component {
 public:
  AchievementManager();

  static AchievementManager* Instance();

  // Set in the scene.
  engine::Ref<engine::GameObject> PopupRoot;
  engine::Ref<engine::ui::Image> PopupImage;
  engine::Ref<engine::ui::Text> PopupTitle;
  engine::Ref<engine::ui::Text> PopupDescription;
  std::vector<AchievementEntry> AchievementEntries = std::vector<AchievementEntry>(kAchievementCount);

  // Pop-ups waiting while one shows.
  std::deque<std::int32_t> PopupQueue;
  // The pop-up time, fixed when the manager is made and used by every pop-up.
  const float PopupWait;

  // An id outside AchievementEntries throws std::out_of_range.
  void Unlock(std::int32_t id);
  void Unlock(AchievementId id) { Unlock(static_cast<std::int32_t>(id)); }
  bool IsUnlocked(std::int32_t id) const { return AchievementEntries.at(static_cast<std::size_t>(id)).Unlocked; }
  int CountUnlocked() const;

  engine::Coroutine RunSyncRoutine();
  engine::Coroutine SyncRoutine();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Coroutine PopupRoutine();
  void FillPopup(std::int32_t id);
};

}  // namespace gamecore
