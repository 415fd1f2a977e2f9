// TileFactory: the instance.
#include "gamecore/board/tile_factory.h"

namespace gamecore {
namespace {

engine::Ref<TileFactory>& InstanceRef() {
  static engine::Ref<TileFactory> instance;
  return instance;
}

}  // namespace

TileFactory* TileFactory::Instance() { return InstanceRef().Get(); }

void TileFactory::Awake() { InstanceRef() = this; }

void TileFactory::OnDestroy() {
  if (InstanceRef().Id() == Id()) InstanceRef().Reset();
}

}  // namespace gamecore
