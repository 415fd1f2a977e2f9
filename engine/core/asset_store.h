// The store that owns the engine's asset objects of one kind (materials, fonts, sprites, render
// textures): made by Create, freed by Destroy or Reset. The store lives as long as the runtime
// it was made in (a frame step of that runtime holds it), so assets never outlive their
// runtime. Include only from the kind's own .cpp, so each store has one instance in the engine.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

template <class T>
class AssetStore {
 public:
  static T* Add(std::unique_ptr<T> asset) {
    std::shared_ptr<Store> store = StoreForNow();
    store->assets.push_back(std::move(asset));
    return store->assets.back().get();
  }
  static void Destroy(const T* asset) {
    if (asset == nullptr) return;
    if (std::shared_ptr<Store> store = Current().lock()) EraseFrom(*store, asset);
    EraseFrom(*Detached(), asset);
  }
  static void Reset() {
    if (std::shared_ptr<Store> store = Current().lock()) store->assets.clear();
    Detached()->assets.clear();
  }

 private:
  struct Store {
    Runtime* runtime = nullptr;
    std::vector<std::unique_ptr<T>> assets;
  };
  static std::weak_ptr<Store>& Current() {
    static std::weak_ptr<Store> current;
    return current;
  }
  // Assets made while no runtime exists.
  static std::shared_ptr<Store>& Detached() {
    static std::shared_ptr<Store> detached = std::make_shared<Store>();
    return detached;
  }
  static std::shared_ptr<Store> StoreForNow() {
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
  static void EraseFrom(Store& store, const T* asset) {
    auto& list = store.assets;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<T>& a) { return a.get() == asset; }),
               list.end());
  }
};

}  // namespace engine
