// The font store.
#include "engine/ui/font.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine::ui {

// Fonts live in the shared asset store, which takes ownership of each one as it is created.
Font* Font::Create(std::string name) { return AssetStore<Font>::Add(std::make_unique<Font>(std::move(name))); }
void Font::Destroy(Font* font) { AssetStore<Font>::Destroy(font); }
void Font::Reset() { AssetStore<Font>::Reset(); }

}  // namespace engine::ui
