// The board-object prefabs: a kind-0 ground, one object of every board-object class, and the
// shared prefabs of the asset registry (indicators, trigger marker, spread effects).
#pragma once

namespace gamecore {
class AssetRegistry;
}

namespace content {

inline constexpr const char* kGroundPrefab = "BoardObjects/Ground";
inline constexpr const char* kObjectAPrefab = "BoardObjects/Thicket";
inline constexpr const char* kObjectBPrefab = "BoardObjects/Wall";
inline constexpr const char* kObjectCPrefab = "BoardObjects/Ruin";
inline constexpr const char* kObjectX1Prefab = "BoardObjects/Grove";
inline constexpr const char* kObjectX2Prefab = "BoardObjects/Rubble";
inline constexpr const char* kObjectItemCheckPrefab = "BoardObjects/Boulder";
inline constexpr const char* kObjectDPrefab = "BoardObjects/Stump";
inline constexpr const char* kObjectEPrefab = "BoardObjects/Pond";
inline constexpr const char* kObjectFPrefab = "BoardObjects/Cairn";

inline constexpr const char* kIndicatorPrefab = "Effects/Indicator";
inline constexpr const char* kMessageIndicatorPrefab = "Effects/MessageIndicator";
inline constexpr const char* kTriggerMarkerPrefab = "Effects/TriggerMarker";
inline constexpr const char* kMarkerBadgePrefab = "Effects/MarkerBadge";
inline constexpr const char* kSpreadEffectPrefab = "Effects/SpreadEffect";
inline constexpr const char* kSpreadEffect2Prefab = "Effects/SpreadEffect2";

void RegisterBoardObjectPrefabs();

// Gives a level's asset registry the five shared prefabs above.
void AssignSharedPrefabs(gamecore::AssetRegistry& registry);

}  // namespace content
