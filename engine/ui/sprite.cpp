// The store that owns every sprite.
#include "engine/ui/sprite.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine::ui {
namespace {
std::vector<std::unique_ptr<Sprite>>& Store() {
  static std::vector<std::unique_ptr<Sprite>> store;
  return store;
}
}  // namespace

Sprite* Sprite::Create(std::string name) {
  Store().push_back(std::make_unique<Sprite>(std::move(name)));
  return Store().back().get();
}

void Sprite::Destroy(Sprite* sprite) {
  auto& store = Store();
  store.erase(std::remove_if(store.begin(), store.end(),
                             [&](const std::unique_ptr<Sprite>& s) { return s.get() == sprite; }),
              store.end());
}

void Sprite::Reset() { Store().clear(); }

}  // namespace engine::ui
