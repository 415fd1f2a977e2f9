// A stamp of the hierarchy's shape, for caches of walks over the loaded scenes' components.
#pragma once

#include <cstdint>

namespace engine {

// Grows whenever what a walk of the loaded scenes' components could find changes: an object
// made, destroyed or marked for destruction, moved in the hierarchy, among its siblings or to
// another scene, or turned on or off in the hierarchy; a component added or destroyed; a scene
// loaded or unloaded. A cache of such a walk keeps the value it was filled at and is stale once
// the value differs. It only grows, for the life of the process (main thread only), so a value
// kept across runtimes never matches again once anything was destroyed or made.
class HierarchyVersion {
 public:
  static std::uint64_t Current();
  // Called by the runtime, the objects and the scene manager after each such change.
  static void Bump();
};

}  // namespace engine
