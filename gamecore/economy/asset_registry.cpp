// AssetRegistry's instance.
#include "gamecore/economy/asset_registry.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

// All four methods forward to one shared engine::SceneInstance slot: waking claims it, destruction
// releases it, and Instance reads whatever it holds at that moment.
AssetRegistry* AssetRegistry::Instance() { return engine::SceneInstance<AssetRegistry>::Get(); }
void AssetRegistry::Reset() { engine::SceneInstance<AssetRegistry>::Reset(); }
void AssetRegistry::Awake() { engine::SceneInstance<AssetRegistry>::Claim(this); }
void AssetRegistry::OnDestroy() { engine::SceneInstance<AssetRegistry>::Release(this); }

}  // namespace gamecore
