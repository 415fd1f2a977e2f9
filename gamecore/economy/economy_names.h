// Fixed texts of the economy: the points popup's prefix, the rank text of an empty leaderboard,
// the highlight markup of rewards, the objectives' localisation keys and the level ids and
// sequence key that objectives compare with.
#pragma once

#include <array>
#include <cstdint>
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
// The row text of the one-time objectives (guided and event objectives): "objective.<name>.entry".
inline constexpr std::string_view kEntrySuffix = ".entry";

// The built-in level whose attachment tiles next to the kind-5 tile unlock achievement 17.
inline constexpr std::string_view kObjective04AchievementLevelId = "tutorial-2";
// The sequence the first tutorial plays when its attachment objective completes.
inline constexpr std::string_view kObjective04SequenceKey = "tutorial-1-attachments-done";
// The achievement that Objective04's level unlocks.
inline constexpr int kObjective04Achievement = 17;

// The side pattern the guided chain's fourth and sixth steps look for: a kind-5 side among plain
// ones. The fit index folds it to its all-plain standard pattern, so the markers show where a
// tile without connectors fits.
inline constexpr std::array<std::int32_t, 6> GuidedFitPattern{5, 2, 2, 2, 2, 2};

// Rewards of the guided and event objectives.
inline constexpr std::int32_t kGuidedStepReward = 100;
inline constexpr std::int32_t kEventObjectiveReward = 100;
inline constexpr std::int32_t kObjective27Reward = 200;
// The help page whose clip the guided chain's fourth and fifth steps share.
inline constexpr int kGuidedUpgradeClipPage = 3;
// How far above a kind-8 tile Objective28 floats its markers.
inline constexpr float kObjective28MarkerHeight = 2.0f;

}  // namespace gamecore::economy_names
