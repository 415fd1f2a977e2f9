// Render-target handles: a named reference to a target identifier, allocated and released
// through the handle system. A released handle reads absent; both events are logged.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/render_types.h"

namespace engine {

class RTHandle : public Object {
 public:
  RTHandle(std::string name, RenderTargetIdentifier identifier) : Object(std::move(name)), identifier_(identifier) {}
  const RenderTargetIdentifier& NameId() const { return identifier_; }

 private:
  RenderTargetIdentifier identifier_;
};

class RTHandles {
 public:
  static RTHandle* Alloc(RenderTargetIdentifier identifier, std::string name);
  // Nothing for none.
  static void Release(RTHandle* handle);
  static void Reset();
};

}  // namespace engine
