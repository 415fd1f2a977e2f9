// Map manager test fixture: a level scene's board services (session controller, level store
// with one current record, tile factory and map manager configured from the game's content)
// and small board queries.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/board_effect_surface.h"

#include <algorithm>
#include <vector>

#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_factory_prefabs.h"
#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

class MapManagerFixture : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A level scene holds the board effect surface.
    engine::GameObject::Create("BoardEffect")->AddComponent<engine::BoardEffectSurface>();
    session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    content::ConfigureTileFactory(*factory);
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    content::ConfigureMapManager(*map);
    XorShiftRandom::SetState(12345);
  }

  LevelRecord& Record() { return *levels->GetCurrent(); }
  MapShape& Shape() { return Record().layout.shape; }

  // Runs the level start to its end (busy clear and no spawn running).
  void RunLevelStart(int maxFrames = 400) {
    map->BeginLevel();
    TW_STEP_UNTIL(!MapManager::IsBusy(), maxFrames);
  }

  static int LiveObjectCount() {
    const auto objects = HexGridRegistry::GetObjects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o.IsAlive(); }));
  }
  static std::vector<HexCell> MarkerCells() {
    std::vector<HexCell> cells;
    HexGridRegistry::ExportMarkerCells(cells);
    std::erase_if(cells, [](HexCell c) { return !HexGridRegistry::MarkerAt(c).IsAlive(); });
    return cells;
  }
  static bool HasMarker(HexCell cell) { return HexGridRegistry::MarkerAt(cell).IsAlive(); }
  static std::vector<HexTile*> LiveTiles(int kind = -1) {
    std::vector<HexTile*> tiles;
    for (const auto& ref : HexGridRegistry::GetTiles()) {
      HexTile* tile = ref.Get();
      if (tile != nullptr && (kind < 0 || tile->kind == kind)) tiles.push_back(tile);
    }
    return tiles;
  }
  // A board object of the kind on the cell, standing where a group member stands.
  static BoardObject* PutObject(HexCell cell, int kind) {
    engine::GameObject* object = engine::GameObject::Create("Object");
    engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
    position.y = MapManager::kMemberHeight;
    object->GetTransform().SetPosition(position);
    auto* board = object->AddComponent<BoardObject>();
    board->kind = kind;
    HexGridRegistry::SetObjectAt(cell, board);
    return board;
  }
  // A registered group holding the objects.
  static std::shared_ptr<BoardObjectGroup> GroupOf(const std::vector<BoardObject*>& objects) {
    auto group = std::make_shared<BoardObjectGroup>();
    for (BoardObject* object : objects) group->AddMember(object);
    BoardObjectGroup::Register(group);
    return group;
  }
  static bool IsRegistered(const BoardObjectGroup* group) {
    const auto& registry = BoardObjectGroup::Registry();
    return std::any_of(registry.begin(), registry.end(), [&](const auto& g) { return g.get() == group; });
  }

  SessionController* session = nullptr;
  LevelStore* levels = nullptr;
  TileFactory* factory = nullptr;
  MapManager* map = nullptr;
};

}  // namespace gamecore::testing
