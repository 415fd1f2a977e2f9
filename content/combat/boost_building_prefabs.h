// The boost building pieces: the six kind-6 tiles of a building complex (index 0 the centre),
// each with its building of that type, the feature that releases its hunted creatures when it
// fires, its unfired and fired looks and the collider its popup opens from; and the marker that
// floats above an unfired building.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr int kBuildingPieceCount = 6;
inline constexpr const char* kUnfiredMarkerPrefab = "Effects/UnfiredMarker";
// The notice shown when a creature released by a building is killed.
inline constexpr const char* kBuildingKillMessageKey = "notice.building_creature_killed";

// The piece of a type 0 to 5, not yet checked as a tile.
engine::GameObject* BuildBoostBuildingPiece(int type);

void RegisterBoostBuildingPrefabs();

}  // namespace content
