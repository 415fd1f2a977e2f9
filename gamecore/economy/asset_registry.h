// AssetRegistry: the scene singleton of shared prefabs and sprites. Stand-in: its instance and
// the network-growth effect prefab; the other shared assets come with the economy's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class AssetRegistry : public engine::Component {
 public:
  // The live registry, or null.
  static AssetRegistry* Instance() { return engine::SceneInstance<AssetRegistry>::Get(); }

  // Shown on every tile of a kind-4 network that reaches a new best size for a host.
  engine::PrefabRef networkGrowthEffect;

  static void Reset() { engine::SceneInstance<AssetRegistry>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<AssetRegistry>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<AssetRegistry>::Release(this); }
};

}  // namespace gamecore
