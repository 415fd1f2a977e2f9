// MapManager: instance, bounding box and the inside-map test.
#include "gamecore/board/map_manager.h"

#include "engine/core/scene_instance.h"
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

bool MapManager::IsBusy() {
  if (Busy()) return true;
  const TileFactory* factory = TileFactory::Instance();
  return factory != nullptr && factory->IsSpawning();
}

void MapManager::SetBusy(bool busy) { Busy() = busy; }

void MapManager::Reset() {
  engine::SceneInstance<MapManager>::Reset();
  Busy() = false;
}

}  // namespace gamecore
