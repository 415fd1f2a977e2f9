// The tile prefabs: the common tile, the kind-5 start tile and the kind-8 tile, each with six
// child edges and the decoration tables the tile reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"

namespace content {

inline constexpr const char* kTilePrefab = "Tiles/Tile";
inline constexpr const char* kStartTilePrefab = "Tiles/StartTile";
inline constexpr const char* kPowerTilePrefab = "Tiles/PowerTile";

// What distinguishes one tile prefab from another.
struct TilePrefabSpec {
  std::int32_t tileKind = 0;
  std::array<std::int32_t, 6> edgeKinds{2, 2, 2, 2, 2, 2};
};

// Builds a tile root with its model, active visual, six edges and decoration tables (not yet
// checked).
engine::GameObject* BuildTileObject(const std::string& name, const TilePrefabSpec& spec);

// Checks the tile under root; on a problem destroys root and throws std::invalid_argument, so
// no tile is ever made from invalid data. Returns root.
engine::GameObject* FinishTilePrefab(engine::GameObject* root, const std::string& prefabName);

void RegisterTilePrefabs();

}  // namespace content
