// The game core's fixed texts: folders, files, cloud names, INI sections and keys, log
// prefixes and the data tables' folder and names.
#pragma once

namespace gamecore::core_names {

// Level slots. The folder text is appended directly to the data folder's path and the slot
// file text (a separator and the slot name) directly to the folder, so each begins with the
// separator. The slot name alone is the cloud name and the back-end key.
inline constexpr char kLevelFolder[] = "/levels";
inline constexpr char kSlotFileSeparator[] = "/";
inline constexpr char kSlotNamePattern[] = "level_slot_{}";
// The settings document's record of the back-end's data version.
inline constexpr char kBackendSection[] = "backend";
inline constexpr char kBackendDataVersionKey[] = "levelDataVersion";
inline constexpr char kUploadFailedPrefix[] = "LevelStore: the level upload failed: ";
inline constexpr char kFetchFailedPrefix[] = "LevelStore: the level download failed: ";

// Progress. The folder and file texts are appended directly to the data folder's path; the
// file lies in the folder.
inline constexpr char kProgressFolder[] = "/progress";
inline constexpr char kProgressFileName[] = "/progress/progress.ini";
inline constexpr char kProgressCloudName[] = "progress.ini";
inline constexpr char kProgressSection[] = "progress";
inline constexpr char kBestResultsKey[] = "bestResults";
inline constexpr char kAchievementsKey[] = "achievements";
inline constexpr char kMarkedLevelsKey[] = "markedLevels";
inline constexpr char kUsedUnlockablesKey[] = "usedUnlockables";
inline constexpr char kOtherLevelsKey[] = "otherLevels";
inline constexpr char kCompletedGoalTypesKey[] = "completedGoalTypes";
inline constexpr char kVersionKey[] = "version";
inline constexpr char kLargestNetworkKey[] = "largestNetwork";

// Data tables: the content folder of the rumble tables and the two the lives-lost code plays.
inline constexpr char kDataTablesFolder[] = "tables";
inline constexpr char kHitRumbleTable[] = "rumble_hit";
inline constexpr char kLossRumbleTable[] = "rumble_loss";

}  // namespace gamecore::core_names
