// The map manager's prefabs and tables.
#include "content/board/map_manager_prefabs.h"

#include <string>

#include "content/board/board_object_prefabs.h"
#include "content/board/tile_prefabs.h"
#include "content/combat/boost_building_prefabs.h"
#include "content/combat/power_tile_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/renderer.h"
#include "gamecore/board/board_object.h"
#include "gamecore/combat/tile_power_kind14.h"

namespace content {
namespace {

// Object table: kind, counts (the upper bound exclusive), weight per mille and first round.
struct ObjectRow {
  // The table holds the registered name, not a prefab reference, so it can be a compile-time
  // constant. ConfigureMapManager turns the name into a reference.
  const char* prefab;
  // With an exclusive upper bound, counts of 2 and 5 mean two to four objects, and 1 and 2 mean
  // exactly one.
  int minCount, maxCount, weight, minRound;
};
// The weights add up to 185 per mille once round 8 is reached. Rubble has weight 0 but keeps its
// row, because without it the prefab would not be among the map's object entries.
constexpr ObjectRow kObjectRows[] = {
    {kObjectAPrefab, 2, 5, 60, 0},    // thickets from the start
    {kObjectX1Prefab, 2, 4, 50, 0},   // groves
    {kObjectBPrefab, 1, 3, 30, 4},    // walls once the board has grown a little
    {kObjectCPrefab, 1, 2, 20, 8},    // ruins later on
    {kObjectEPrefab, 1, 3, 25, 6},    // ponds
    {kObjectX2Prefab, 1, 3, 0, 0},    // rubble: never drawn, the group power 9 places
};

// Tile table: the kind-7 structure first (kind-7 placements take the first entry), then the power tile.
struct TileRow {
  const char* prefab;
  // tileKind repeats the kind that the prefab's builder sets, here 7 and 8, so a change to one
  // needs the same change to the other.
  int tileKind, minCount, maxCount, weight, minRound;
};
constexpr TileRow kTileRows[] = {
    {kKind7TilePrefab, 7, 1, 3, 40, 0},
    {kStructurePowerTilePrefab, 8, 1, 2, 15, 5},
};

// The index runs from 0 to 5. FinishTilePrefab checks the piece and, if it is invalid, destroys it
// and throws, using the name given here in the check.
engine::GameObject* BuildComplexPiece(int index) {
  return FinishTilePrefab(BuildBoostBuildingPiece(index), "ComplexPiece" + std::to_string(index));
}

}  // namespace

void RegisterMapManagerPrefabs() {
  engine::PrefabRegistry::Register(kCellMarkerPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("CellMarker");
    root->AddComponent<engine::Renderer>()->materials = {"CellMarker"};
    return root;
  });
  engine::PrefabRegistry::Register(kFillerPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("Filler");
    root->AddComponent<gamecore::BoardObject>();
    engine::GameObject* variant = engine::GameObject::Create("Variant 0", root);
    variant->SetActive(false);
    // This finds the BoardObject added to the root above, so the component must be added before
    // the variant is listed. The filler has a single variant with no renderer, and its kind keeps
    // the component's default.
    root->GetComponent<gamecore::BoardObject>()->variants.emplace_back(variant);
    return root;
  });
  engine::PrefabRegistry::Register(kKind7TilePrefab, [] {
    return FinishTilePrefab(BuildTileObject("Kind7Tile", TilePrefabSpec{7, {2, 2, 2, 2, 2, 2}}), "Kind7Tile");
  });
  engine::PrefabRegistry::Register(kStructurePowerTilePrefab, [] {
    engine::GameObject* root = BuildTileObject("StructurePowerTile", TilePrefabSpec{8, {2, 2, 2, 2, 2, 2}});
    AddPowerVisuals(*root);
    // This tile carries its power from the start, unlike the "PowerTile" prefab, which gets one
    // from the factory. The check comes last so that it sees the complete tile.
    root->AddComponent<gamecore::TilePowerKind14>();
    return FinishTilePrefab(root, "StructurePowerTile");
  });
  for (int i = 0; i < 6; ++i) {
    // i is captured by value because each builder needs its own index after the loop has moved on.
    engine::PrefabRegistry::Register(kComplexPiecePrefix + std::to_string(i), [i] { return BuildComplexPiece(i); });
  }
}

void ConfigureMapManager(gamecore::MapManager& map) {
  using engine::PrefabRegistry;
  map.groundEntry.prefab = PrefabRegistry::Find(kGroundPrefab);
  // Both tables are emptied before filling, so configuring the same map twice doesn't double its
  // entries.
  map.objectEntries.clear();
  for (const ObjectRow& row : kObjectRows) {
    gamecore::ObjectPrefabEntry entry;
    entry.prefab = PrefabRegistry::Find(row.prefab);
    entry.minCount = row.minCount;
    entry.maxCount = row.maxCount;
    entry.weight = row.weight;
    entry.minRound = row.minRound;
    map.objectEntries.push_back(entry);
  }
  map.tileEntries.clear();
  for (const TileRow& row : kTileRows) {
    gamecore::TilePrefabEntry entry;
    entry.prefab = PrefabRegistry::Find(row.prefab);
    entry.tileKind = row.tileKind;
    entry.minCount = row.minCount;
    entry.maxCount = row.maxCount;
    entry.weight = row.weight;
    entry.minRound = row.minRound;
    map.tileEntries.push_back(entry);
  }
  // This comes after the clear and the fixed rows, so that appended power tiles are kept and the
  // kind-7 row stays first.
  AddPowerTileEntries(map);
  map.fillerPrefab = PrefabRegistry::Find(kFillerPrefab);
  map.markerPrefab = PrefabRegistry::Find(kCellMarkerPrefab);
  for (int i = 0; i < 6; ++i) {
    map.complexPieces[static_cast<std::size_t>(i)] = PrefabRegistry::Find(kComplexPiecePrefix + std::to_string(i));
  }
}

}  // namespace content
