// The store that owns every sprite. The store lives as long as the runtime it was made in
// (a frame step of that runtime holds it), so sprites never outlive their runtime.
#include "engine/ui/sprite.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace engine::ui {
namespace {
struct Store {
  Runtime* runtime = nullptr;
  std::vector<std::unique_ptr<Sprite>> sprites;
};
std::weak_ptr<Store>& Current() {
  static std::weak_ptr<Store> current;
  return current;
}
// Sprites made while no runtime exists.
std::shared_ptr<Store>& Detached() {
  static std::shared_ptr<Store> detached = std::make_shared<Store>();
  return detached;
}

std::shared_ptr<Store> StoreForNow() {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return Detached();
  std::shared_ptr<Store> store = Current().lock();
  if (store && store->runtime == runtime) return store;
  store = std::make_shared<Store>();
  store->runtime = runtime;
  Current() = store;
  runtime->AddFrameStep(FramePhase::AsyncCompletion, [store] {});
  return store;
}

void EraseFrom(Store& store, const Sprite* sprite) {
  auto& list = store.sprites;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const std::unique_ptr<Sprite>& s) { return s.get() == sprite; }),
             list.end());
}
}  // namespace

Sprite* Sprite::Create(std::string name) {
  std::shared_ptr<Store> store = StoreForNow();
  store->sprites.push_back(std::make_unique<Sprite>(std::move(name)));
  return store->sprites.back().get();
}

void Sprite::Destroy(Sprite* sprite) {
  if (sprite == nullptr) return;
  if (std::shared_ptr<Store> store = Current().lock()) EraseFrom(*store, sprite);
  EraseFrom(*Detached(), sprite);
}

void Sprite::Reset() {
  if (std::shared_ptr<Store> store = Current().lock()) store->sprites.clear();
  Detached()->sprites.clear();
}

}  // namespace engine::ui
