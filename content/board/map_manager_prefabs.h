// The map manager's scene settings: the cell marker, the filler, the kind-7 structure tile, the
// power tile of the structure table, the six building-complex pieces and the weighted tables.
#pragma once

#include "gamecore/board/map_manager.h"

namespace content {

inline constexpr const char* kCellMarkerPrefab = "Board/CellMarker";
inline constexpr const char* kFillerPrefab = "BoardObjects/Filler";
inline constexpr const char* kKind7TilePrefab = "Tiles/Kind7Tile";
inline constexpr const char* kStructurePowerTilePrefab = "Tiles/StructurePowerTile";
// Complex pieces are registered as "Tiles/ComplexPiece<index>", index 0 the centre.
inline constexpr const char* kComplexPiecePrefix = "Tiles/ComplexPiece";

void RegisterMapManagerPrefabs();
// Fills a map manager's scene settings (the board-object and map-manager prefabs must be
// registered).
void ConfigureMapManager(gamecore::MapManager& map);

}  // namespace content
