// RendererFeature: an optional pass of the render pipeline, with its active switch. The host's
// renderer adds the feature's passes only while it is active.
#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/object.h"

namespace engine {

class RendererFeature : public Object {
 public:
  explicit RendererFeature(std::string name) : Object(std::move(name)) {}

  static RendererFeature* Create(std::string name) {
    return AssetStore<RendererFeature>::Add(std::make_unique<RendererFeature>(std::move(name)));
  }
  static void Reset() { AssetStore<RendererFeature>::Reset(); }

  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

 private:
  bool active_ = true;
};

}  // namespace engine
