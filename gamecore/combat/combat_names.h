// The combat code's fixed texts: material property and keyword names, and the level that
// shows the hunt's camera hint.
#pragma once

namespace gamecore::combat_names {

// The float a creature's materials fade with: 1 hidden, the base value fully shown.
inline constexpr const char* kCreatureFadeProperty = "_CreatureFade";
// The growth visual's colour, which carries the nearest host's position.
inline constexpr const char* kGrowthTargetProperty = "_GrowthTarget";
inline constexpr const char* kShieldFadeProperty = "_ShieldFade";
inline constexpr const char* kShieldFlashProperty = "_ShieldFlash";
// Switched off on a creature that will spawn another when it dies.
inline constexpr const char* kSpawnOnDeathKeyword = "_PLAIN_DEATH";
// The hunt level whose win check points the camera at an unfired building.
inline constexpr const char* kHuntHintLevelId = "hunt_watchtowers";

}  // namespace gamecore::combat_names

namespace gamecore::combat_names {

// Warnings of modifiers whose layout offset pushed their strength past what a creature can use.
inline constexpr const char* kSpeedFloorWarning =
    "SpeedModifier: the layout offset gives a speed factor of {0}; creatures move at {1} instead.";
inline constexpr const char* kRegenerationFloorWarning =
    "RegenerationModifier: the layout offset gives a regeneration rate of {0}; creatures regenerate at 0 instead.";
inline constexpr const char* kSpawnOnDeathWarning =
    "SpawnOnDeathModifier: the layout offset gives a spawn factor of {0}; its creatures spawn nothing when they die.";

}  // namespace gamecore::combat_names
