// Sprites live in the engine's asset store, so they never outlive the runtime they were made in.
#include "engine/ui/sprite.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine::ui {

Sprite* Sprite::Create(std::string name) { return AssetStore<Sprite>::Add(std::make_unique<Sprite>(std::move(name))); }

void Sprite::Destroy(Sprite* sprite) { AssetStore<Sprite>::Destroy(sprite); }

void Sprite::Reset() { AssetStore<Sprite>::Reset(); }

}  // namespace engine::ui
