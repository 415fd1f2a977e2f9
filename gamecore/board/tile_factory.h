// TileFactory: spawns tiles of every kind with their side kinds and components, and rebuilds
// tiles from save records. The factory's spawning is filled in with its own work; the board's
// ground offers its instance, its spawn count and the operations other board code calls.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class HexTile;

class TileFactory : public engine::Component {
 public:
  // The live factory, or null.
  static TileFactory* Instance();

  // Spawn routines that have begun and not finished.
  std::int32_t runningSpawns = 0;

  bool IsSpawning() const { return runningSpawns > 0; }
  // Declared for their callers; not defined yet (come with the factory's spawning): the edge
  // kind a tile is themed on (its decoration pool), and the rebuild of a tile from its record.
  static int MainKind(const HexTile& tile);
  engine::GameObject* RestoreTile(const TileSaveRecord& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
