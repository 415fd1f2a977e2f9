// The handle store.
#include "engine/render/rt_handle.h"

#include <memory>

#include "engine/core/asset_store.h"
#include "engine/render/render_log.h"

namespace engine {

// Keeps render-target handles in the shared asset store and logs each allocation and release with
// the handle's name, id and property id, so the two events can be paired.
RTHandle* RTHandles::Alloc(RenderTargetIdentifier identifier, std::string name) {
  RTHandle* handle = AssetStore<RTHandle>::Add(std::make_unique<RTHandle>(std::move(name), identifier));
  RenderLog::AddResource({0, RenderResourceEventKind::HandleAllocated, handle->Name(), handle->Id(),
                          identifier.propertyId, 0, 0, {}});
  return handle;
}

void RTHandles::Release(RTHandle* handle) {
  if (handle == nullptr) return;
  // Logged before the destroy, because the event's name, id and property id are read from the
  // handle.
  RenderLog::AddResource({0, RenderResourceEventKind::HandleReleased, handle->Name(), handle->Id(),
                          handle->NameId().propertyId, 0, 0, {}});
  AssetStore<RTHandle>::Destroy(handle);
}

void RTHandles::Reset() { AssetStore<RTHandle>::Reset(); }

}  // namespace engine
