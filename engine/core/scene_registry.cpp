// Registered scene builders.
#include "engine/core/scene_registry.h"

#include <algorithm>

namespace engine {
namespace {
// Keeps the scene builders in one function-local list that Register fills, Find searches from the
// front and Reset empties. Names stay unique because registering a known name overwrites that
// entry where it stands, so its place in Names() does not move.
std::vector<SceneEntry>& Entries() {
  static std::vector<SceneEntry> entries;
  return entries;
}
}  // namespace

void SceneRegistry::Register(std::string name, SceneBuilder builder, int loadFrames) {
  auto& entries = Entries();
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const SceneEntry& e) { return e.name == name; });
  // The search above must come first, since name is moved from here. A loadFrames of 0 or less
  // becomes 1.
  SceneEntry entry{std::move(name), std::move(builder), std::max(1, loadFrames)};
  if (it != entries.end()) {
    *it = std::move(entry);
  } else {
    entries.push_back(std::move(entry));
  }
}

// The result points into the list, so a later Register or Reset can leave it dangling. Use it at
// once rather than storing it.
const SceneEntry* SceneRegistry::Find(const std::string& name) {
  for (const auto& e : Entries()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& e : Entries()) names.push_back(e.name);
  return names;
}

void SceneRegistry::Reset() { Entries().clear(); }

}  // namespace engine
