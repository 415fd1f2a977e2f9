// TileFactory: the instance.
#include "gamecore/board/tile_factory.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

TileFactory* TileFactory::Instance() { return engine::SceneInstance<TileFactory>::Get(); }

void TileFactory::Awake() { engine::SceneInstance<TileFactory>::Claim(this); }

void TileFactory::OnDestroy() {
  engine::SceneInstance<TileFactory>::Release(this);
}

}  // namespace gamecore
