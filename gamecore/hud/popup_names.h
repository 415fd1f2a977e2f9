// Fixed texts of the info popups: localisation keys, key patterns and the separators joined
// around values.
#pragma once

namespace gamecore::popup_names {

// Board-object popup: title = opening + group name + separator + kind line + closing.
inline constexpr const char* kBoardObjectTitleOpen = "<b>";
inline constexpr const char* kBoardObjectTitleSeparator = "</b> ";
inline constexpr const char* kBoardObjectTitleClose = "</color>";
inline constexpr const char* kBoardObjectKindLineKey = "popup.object.kind_line";  // {0} colour, {1} kind name
// The shared one-value number format (not localised).
inline constexpr const char* kOneValueFormat = "{0}";

// Boost-building popup.
inline constexpr const char* kBuildingTitleKey = "popup.building.title";
inline constexpr const char* kBuildingSubtitleKey = "popup.building.subtitle";
inline constexpr const char* kBuildingMultiplierKey = "popup.building.multiplier";  // {0} multiplier
inline constexpr const char* kBuildingBonusKey = "popup.building.bonus";            // {0} percent

// Power popup.
inline constexpr const char* kPowerTitleKey = "popup.power.title";  // {0} colour, {1} power name

// Held-tile text popups of tile kinds 2 and 3.
inline constexpr const char* kTextATitleKey = "popup.held.kind2.title";
inline constexpr const char* kTextABodyKey = "popup.held.kind2.text";
inline constexpr const char* kTextBTitleKey = "popup.held.kind3.title";
inline constexpr const char* kTextBBodyKey = "popup.held.kind3.text";

// Network popups.
inline constexpr const char* kNetworkTitleKey = "popup.network.title";
inline constexpr const char* kNetworkSubtitleKey = "popup.network.subtitle";
inline constexpr const char* kPointsLabelKey = "popup.points";  // shared with the host popup
inline constexpr const char* kSizeLabelKey = "popup.network.size";  // shared by both network popups
inline constexpr const char* kBonusTitleKey = "popup.bonus.title";
inline constexpr const char* kBonusSubtitleKey = "popup.bonus.subtitle";
inline constexpr const char* kBonusFirstTotalKey = "popup.bonus.first_total";
inline constexpr const char* kBonusSecondTotalKey = "popup.bonus.second_total";
inline constexpr const char* kBonusFirstPerTileKey = "popup.bonus.first_per_tile";
inline constexpr const char* kBonusSecondPerTileKey = "popup.bonus.second_per_tile";
// The percent format (not localised).
inline constexpr const char* kPercentFormat = "+{0}%";

// Feature popup.
inline constexpr const char* kFeatureTitleKey = "popup.feature.title";
inline constexpr const char* kFeatureSubtitleKey = "popup.feature.subtitle";
inline constexpr const char* kFeatureGoalTitleKey = "popup.feature.goal_title";  // {0} colour, {1} goal type
inline constexpr const char* kGoalTypeKeyPattern = "goal.type.{0}";
inline constexpr const char* kHitPointModifierKey = "popup.feature.hit_points";  // {0} modifier x 10
inline constexpr const char* kFeatureValueLabelKey = "popup.feature.value";
inline constexpr const char* kPerkTitleKey = "popup.feature.perk_title";  // {0} colour, {1} perk name
inline constexpr const char* kTierCaptionKey = "popup.feature.tier_caption";
inline constexpr const char* kTierLabelKey = "popup.feature.tier";
inline constexpr const char* kTierProgressSeparator = " / ";

// Host popup.
inline constexpr const char* kHostGoalTitleKey = "popup.host.goal_title";  // {0} colour, {1} reward name
inline constexpr const char* kHostNoGoalKey = "popup.host.no_goal";
inline constexpr const char* kHostStatsHeadingKey = "popup.host.stats";
inline constexpr const char* kHostDamageKey = "popup.host.damage";
inline constexpr const char* kHostRangeKey = "popup.host.range";
inline constexpr const char* kHostRateKey = "popup.host.rate";
inline constexpr const char* kHostKillsKey = "popup.host.kills";
inline constexpr const char* kHostFreePointsKey = "popup.host.free_points";
inline constexpr const char* kModeNameKeyPattern = "targeting.{0}.name";
inline constexpr const char* kModeTextKeyPattern = "targeting.{0}.text";
inline constexpr const char* kHostFirstPromptKey = "popup.host.prompt_mode";
inline constexpr const char* kHostSecondPromptKey = "popup.host.prompt_upgrade";

// Creature popup.
inline constexpr const char* kCreatureTitleKey = "popup.creature.title";
inline constexpr const char* kHuntedCreatureTitleKey = "popup.creature.hunted_title";
inline constexpr const char* kCreatureHitPointsKey = "popup.creature.hit_points";
inline constexpr const char* kCreatureSpeedKey = "popup.creature.speed";
inline constexpr const char* kHitPointSeparator = " / ";

}  // namespace gamecore::popup_names
