// The placement's markers: the fit hint on every cell where the tile in hand fits, the cursor
// above the tile in hand and the marker above buildings the tile would connect.
#pragma once

namespace gamecore {
class AssetRegistry;
}

namespace content {

inline constexpr const char* kHintMarkerPrefab = "Effects/HintMarker";
inline constexpr const char* kPlacementCursorPrefab = "Effects/PlacementCursor";
inline constexpr const char* kConnectionMarkerPrefab = "Effects/ConnectionMarker";

void RegisterPlacementPrefabs();

// Gives a level's asset registry the three markers above.
void AssignPlacementPrefabs(gamecore::AssetRegistry& registry);

}  // namespace content
