// MapManager: instance, bounding box and the inside-map test.
#include "gamecore/board/map_manager.h"

#include "gamecore/board/tile_factory.h"

namespace gamecore {
namespace {

struct State {
  engine::Ref<MapManager> instance;
  bool busy = false;  // level-start work is running
};

State& S() {
  static State state;
  return state;
}

}  // namespace

MapManager* MapManager::Instance() { return S().instance.Get(); }

void MapManager::Awake() { S().instance = this; }

void MapManager::OnDestroy() {
  if (S().instance.Id() == Id()) S().instance.Reset();
}

bool MapManager::IsInside(int x, int y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }

bool MapManager::IsBusy() {
  if (S().busy) return true;
  const TileFactory* factory = TileFactory::Instance();
  return factory != nullptr && factory->IsSpawning();
}

void MapManager::SetBusy(bool busy) { S().busy = busy; }

void MapManager::Reset() { S() = State{}; }

}  // namespace gamecore
