// MapManager: instance, bounding box and the inside-map test.
#include "gamecore/board/map_manager.h"

#include <algorithm>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/board/tile_factory.h"

namespace gamecore {
namespace {

bool& Busy() {
  static bool busy = false;  // level-start work is running
  return busy;
}

}  // namespace

MapManager* MapManager::Instance() { return engine::SceneInstance<MapManager>::Get(); }

void MapManager::Awake() { engine::SceneInstance<MapManager>::Claim(this); }

void MapManager::OnDestroy() { engine::SceneInstance<MapManager>::Release(this); }

bool MapManager::IsInside(int x, int y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }

void MapManager::ExpandAround(const std::vector<engine::Ref<HexTile>>& /*tiles*/) {}

bool MapManager::IsBusy() {
  if (Busy()) return true;
  const TileFactory* factory = TileFactory::Instance();
  return factory != nullptr && factory->IsSpawning();
}

void MapManager::SetBusy(bool busy) { Busy() = busy; }

bool MapManager::FindFreeCellNear(const BoardObjectGroup& group, int filter, HexCell& cell) const {
  cell = {0, 0};
  std::vector<HexCell> candidates;
  std::vector<HexCell> own;
  for (const auto& member : group.members) {
    const BoardObject* live = member.Get();
    if (live == nullptr) continue;
    const HexCell at = HexGridRegistry::WorldToCellPacked(live->GetTransform().Position());
    own.push_back(at);
    for (const HexCell neighbour : at.Neighbours()) AddCellIfAllowed(neighbour, filter, candidates);
  }
  std::erase_if(candidates, [&](HexCell c) {
    if (std::find(own.begin(), own.end(), c) != own.end()) return true;
    const BoardObject* object = HexGridRegistry::ObjectAt(c).Get();
    return object != nullptr && object->kind == ToInt(BoardObjectKind::Thicket);
  });
  if (candidates.empty()) return false;
  CollectionExtensions::Shuffle(candidates);
  cell = candidates.front();
  return true;
}

void MapManager::AddCellIfAllowed(HexCell cell, int filter, std::vector<HexCell>& cells) const {
  if (!IsInside(cell) && (filter & kAllowOutside) == 0) return;
  const HexTile* tile = HexGridRegistry::TileAt(cell).Get();
  if (tile != nullptr && (filter & kAllowTiles) == 0) return;
  if (tile != nullptr && tile->kind == 6 && (filter & kAllowKind6Tiles) == 0) return;
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (object != nullptr && object->kind != 0 && (filter & kAllowObjects) == 0) return;
  if (object != nullptr && (filter & kRefuseObjects) != 0) return;
  if ((filter & kAllowNextToTiles) == 0) {
    for (const HexCell neighbour : cell.Neighbours()) {
      if (HexGridRegistry::TileAt(neighbour).IsAlive()) return;
    }
  }
  if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

void MapManager::PlaceGroupMember(BoardObjectGroup& group, HexCell cell) {
  BoardObject* previous = HexGridRegistry::ObjectAt(cell).Get();
  // The replaced object leaves its group when the engine destroys it at the end of the frame.
  if (previous != nullptr) engine::Runtime::Current().Destroy(&previous->GetGameObject());
  engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
  position.y = kMemberHeight;
  engine::GameObject* instance = engine::Instantiate(group.prefab, position, engine::Quaternion::Identity());
  BoardObject* member = instance != nullptr ? instance->GetComponent<BoardObject>() : nullptr;
  if (member == nullptr) return;
  group.AddMember(member);
  HexGridRegistry::SetObjectAt(cell, member);
}

void MapManager::Reset() {
  engine::SceneInstance<MapManager>::Reset();
  Busy() = false;
}

}  // namespace gamecore
