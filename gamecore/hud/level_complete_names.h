// Fixed texts of the level results screen and its rating row: label keys, level-id prefixes,
// statistic names, the web address, the rating requests and their log lines.
#pragma once

#include <cstdint>

namespace gamecore::level_complete_names {

// The nine label keys, in field order: heading, new-record note, rank caption, rating prompt,
// captions 1 to 5.
inline constexpr const char* kHeadingKey = "results.heading";
inline constexpr const char* kNewRecordKey = "results.new_record";
inline constexpr const char* kRankCaptionKey = "results.rank";
inline constexpr const char* kRatingPromptKey = "results.rating";
inline constexpr const char* kCaption1Key = "results.caption1";
inline constexpr const char* kCaption2Key = "results.caption2";
inline constexpr const char* kCaption3Key = "results.caption3";
inline constexpr const char* kCaption4Key = "results.caption4";
inline constexpr const char* kCaption5Key = "results.caption5";

// Level-id prefixes of the game's own levels: three categories and one further prefix.
inline constexpr const char* kCategoryPrefixes[3] = {"tw-a-", "tw-b-", "tw-c-"};
inline constexpr const char* kFurtherPrefix = "tutorial-";

// Shown for a rank the server did not give.
inline constexpr const char* kNoRankPlaceholder = "-";

// Statistics of the finished catalogue levels.
inline constexpr const char* kFinishedLevelsStat = "levels_finished";
inline constexpr const char* kCategoryStats[3] = {"levels_finished_a", "levels_finished_b", "levels_finished_c"};
inline constexpr std::int32_t kFinishedLevelsAchievement = 7;
inline constexpr float kFinishedLevelsTarget = 18.0f;
inline constexpr std::int32_t kCategoryAchievements[3] = {10, 11, 12};
inline constexpr float kCategoryTarget = 6.0f;
inline constexpr std::int32_t kCommunityAchievement = 1;

// OpenWebPage's address.
inline constexpr const char* kWebPageUrl = "https://tarnwell.invalid/";

// Rating requests: paths under the game server's base, body members in argument order, the
// answer's one member.
inline constexpr const char* kRatingFetchPath = "/ratings/fetch";
inline constexpr const char* kRatingVotePath = "/ratings/vote";
inline constexpr const char* kLevelIdMember = "levelId";
inline constexpr const char* kPlayFabIdMember = "playFabId";
inline constexpr const char* kGradeMember = "grade";
inline constexpr const char* kBadRatingAnswerWarning = "LevelCompleteScreen: the rating answer is not readable: ";

}  // namespace gamecore::level_complete_names
