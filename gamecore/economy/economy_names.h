// Fixed texts of the economy: the points popup's prefix, the rank text of an empty leaderboard,
// the highlight markup of rewards, the objectives' localisation keys and the level ids and
// sequence key that objectives compare with.
#pragma once

#include <string_view>

namespace gamecore::economy_names {

// Put before the amount on a points popup.
inline constexpr std::string_view kPointsPrefix = "+";
// Rank text while the level's leaderboard has no entry.
inline constexpr std::string_view kEmptyBoardRank = "-";
// The markup around a reward number in objective texts.
inline constexpr std::string_view kHighlightPrefix = "<b><color=#ffd24a>";
inline constexpr std::string_view kHighlightSuffix = "</color></b>";

// Localisation keys of an objective class: "objective.<name>.title", ".text" and ".progress".
inline constexpr std::string_view kObjectiveKeyPrefix = "objective.";
inline constexpr std::string_view kTitleSuffix = ".title";
inline constexpr std::string_view kTextSuffix = ".text";
inline constexpr std::string_view kProgressSuffix = ".progress";

// The built-in level whose attachment tiles next to the kind-5 tile unlock achievement 17.
inline constexpr std::string_view kObjective04AchievementLevelId = "tutorial-2";
// The sequence the first tutorial plays when its attachment objective completes.
inline constexpr std::string_view kObjective04SequenceKey = "tutorial-1-attachments-done";
// The achievement that Objective04's level unlocks.
inline constexpr int kObjective04Achievement = 17;

}  // namespace gamecore::economy_names
