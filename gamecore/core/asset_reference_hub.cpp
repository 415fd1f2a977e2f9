// The asset hub's instance.
#include "gamecore/core/asset_reference_hub.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

AssetReferenceHub* AssetReferenceHub::Instance() {
  return engine::SceneInstance<AssetReferenceHub>::Get();
}

// The instance is claimed on wake and released on destroy, so callers outside that span must
// expect null, as UpgradeHost does before playing a sound.
void AssetReferenceHub::Awake() { engine::SceneInstance<AssetReferenceHub>::Claim(this); }

void AssetReferenceHub::OnDestroy() {
  engine::SceneInstance<AssetReferenceHub>::Release(this);
}

void AssetReferenceHub::Reset() { engine::SceneInstance<AssetReferenceHub>::Reset(); }

}  // namespace gamecore
