// The asset hub's instance.
#include "gamecore/core/asset_reference_hub.h"

namespace gamecore {
namespace {

engine::Ref<AssetReferenceHub>& InstanceRef() {
  static engine::Ref<AssetReferenceHub> instance;
  return instance;
}

}  // namespace

AssetReferenceHub* AssetReferenceHub::Instance() { return InstanceRef().Get(); }

void AssetReferenceHub::Awake() { InstanceRef() = this; }

void AssetReferenceHub::OnDestroy() {
  if (InstanceRef().Id() == Id()) InstanceRef().Reset();
}

void AssetReferenceHub::Reset() { InstanceRef().Reset(); }

}  // namespace gamecore
