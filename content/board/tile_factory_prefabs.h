// The tile factory's settings: the child prefabs it puts on tiles (kind-0 decoration, feature
// base, perk object, goal slot), the creatures' names, the thirteen connector pieces, the
// feature materials and table, and the start rounds of kind-4 and kind-5 sides.
#pragma once

#include "gamecore/board/tile_factory.h"

namespace content {

inline constexpr const char* kKind0DecorationPrefab = "Tiles/Kind0Decoration";
inline constexpr const char* kFeatureBasePrefab = "Tiles/FeatureBase";
inline constexpr const char* kPerkObjectPrefab = "Tiles/PerkObject";
inline constexpr const char* kGoalSlotPrefab = "Tiles/GoalSlot";
inline constexpr const char* kFeatureCreaturePrefab = "Creatures/FeatureCreature";
inline constexpr const char* kSpawnerCreaturePrefab = "Creatures/SpawnerCreature";
inline constexpr const char* kDeathSpawnCreaturePrefab = "Creatures/DeathSpawnCreature";
// The creatures themselves are registered with the combat content (content/combat).
// Connector pieces are registered as "Tiles/Connectors/<name>".
inline constexpr const char* kConnectorPrefix = "Tiles/Connectors/";

inline constexpr int kKind4StartRound = 3;
inline constexpr int kKind5StartRound = 6;

void RegisterTileFactoryPrefabs();
// Fills a factory's scene settings (the prefabs must be registered).
void ConfigureTileFactory(gamecore::TileFactory& factory);

}  // namespace content
