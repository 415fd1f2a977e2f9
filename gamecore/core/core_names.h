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

namespace gamecore::core_names {

// Scenes of a running level: the loading scene shown while a level builds (the title menu
// loads the same one) and the results scene (the results screen unloads the same one).
inline constexpr char kLoadingScene[] = "Loading";
inline constexpr char kResultsScene[] = "Results";
inline constexpr char kLevelScene[] = "Level";

// Localisation keys of the level end: the title and one text per goal type 0 to 3.
inline constexpr char kLevelEndTitleKey[] = "level_end_title";
inline constexpr const char* kLevelEndTextKeys[4] = {"level_end_goal0", "level_end_goal1", "level_end_goal2",
                                                     "level_end_goal3"};
inline constexpr char kRedrawNoticeKey[] = "notice_redraws_awarded";  // a format with one argument
inline constexpr char kThumbnailNoticeKey[] = "notice_thumbnail_saved";

// The platform statistic of the rounds reached in a prefix-B level.
inline constexpr char kRoundsStatName[] = "stat_rounds";

// The engine layers of a creature's health bar: variant 0 and every other variant.
inline constexpr char kHealthBarLayer[] = "HealthBar";
inline constexpr char kHealthBarLayerAlt[] = "HealthBarAlt";

// The overlay-close error line: its lead text and, for the message dialog, the text before the
// dialog's current message.
inline constexpr char kOverlayCloseError[] = "SessionController: cannot close the overlay on top: ";
inline constexpr char kOverlayCloseDialogText[] = " showing: ";

// Addressable keys of the scripted sequences.
inline constexpr const char* kTutorialSequenceKeys[4] = {"sequence_tutorial_1", "sequence_tutorial_2",
                                                         "sequence_tutorial_3", "sequence_tutorial_4"};
inline constexpr char kTutorial4FeatureSequenceKey[] = "sequence_tutorial_4_features";
inline constexpr char kSequenceLoadFailed[] = "EventSequencePlayer: no sequence script under the key ";

// Cue and focus words of sequence steps.
inline constexpr char kCueWord1[] = "cue_intro";
inline constexpr char kCueWord2[] = "cue_point";
inline constexpr char kCueWord3[] = "cue_outro";
inline constexpr char kFocusBoostBuilding[] = "boost_building";
inline constexpr char kFocusAttachmentTile[] = "attachment_tile";
inline constexpr char kFocusFixedPoint[] = "board_front";
inline constexpr char kFocusTilePower[] = "tile_power";

}  // namespace gamecore::core_names
