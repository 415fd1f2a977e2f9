// The goals' content: the pooled hint marker a hovered tile's goal places on what it counts,
// and the sprites of the unlockable kinds and goal types.
#pragma once

namespace gamecore {
class AssetRegistry;
}

namespace content {

inline constexpr const char* kGoalHintMarkerPrefab = "Effects/GoalHintMarker";

void RegisterGoalPrefabs();

// Gives a level's asset registry the hint marker and the goal and unlockable sprites.
void AssignGoalAssets(gamecore::AssetRegistry& registry);

}  // namespace content
