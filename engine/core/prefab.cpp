// Registered prefabs and Instantiate.
#include "engine/core/prefab.h"

#include <stdexcept>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// Keeps a process-wide list of named builders and turns a reference into a fresh object tree on
// demand. Register and Find give out one-based positions in that list, so id 0 matches nothing,
// and registering a known name replaces its entry in place. Instantiate copies the entry, runs the
// builder inside a build scope, sets the active flag and parent, and reads the root back once the
// scope has closed.
struct PrefabEntry {
  std::string name;
  PrefabBuilder builder;
  bool active = true;
};

// Index + 1 is the reference's id.
std::vector<PrefabEntry>& Entries() {
  static std::vector<PrefabEntry> entries;
  return entries;
}

const PrefabEntry* EntryOf(std::uint32_t id) {
  const auto& entries = Entries();
  // With two entries, ids 1 and 2 give elements 0 and 1, while 0 and 3 give null. The pointer
  // holds only until the list next changes.
  return id >= 1 && id <= entries.size() ? &entries[id - 1] : nullptr;
}

}  // namespace

bool PrefabRef::IsValid() const { return EntryOf(id_) != nullptr; }

std::string PrefabRef::Name() const {
  const PrefabEntry* entry = EntryOf(id_);
  return entry != nullptr ? entry->name : std::string();
}

bool PrefabRef::ActiveSelf() const {
  const PrefabEntry* entry = EntryOf(id_);
  return entry != nullptr && entry->active;
}

PrefabRef PrefabRegistry::Register(std::string name, PrefabBuilder builder, bool active) {
  auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) {
      entries[i].builder = std::move(builder);
      entries[i].active = active;
      return PrefabRef(static_cast<std::uint32_t>(i + 1));
    }
  }
  entries.push_back(PrefabEntry{std::move(name), std::move(builder), active});
  return PrefabRef(static_cast<std::uint32_t>(entries.size()));
}

PrefabRef PrefabRegistry::Find(const std::string& name) {
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return PrefabRef(static_cast<std::uint32_t>(i + 1));
  }
  return PrefabRef();
}

void PrefabRegistry::Reset() { Entries().clear(); }

GameObject* Instantiate(PrefabRef prefab, GameObject* parent) {
  const PrefabEntry* entry = EntryOf(prefab.Id());
  if (entry == nullptr || !entry->builder) {
    throw std::invalid_argument("The prefab you want to instantiate is not registered.");
  }
  // Copied: the builder may register prefabs, which can move the entries.
  const PrefabBuilder builder = entry->builder;
  const bool active = entry->active;
  const std::string name = entry->name;
  Ref<GameObject> root;
  {
    // Closing this scope may run Awake, so the active flag and parent are set inside it, and the
    // root leaves as a handle that reads null if a hook destroyed it.
    Runtime::BuildScope build;
    GameObject* made = builder();
    if (made == nullptr) throw std::runtime_error("The prefab '" + name + "' built no root object.");
    if (made->Parent() != nullptr) made->SetParent(nullptr);
    made->SetActive(active);
    if (parent != nullptr) made->SetParent(parent);
    root = made;
  }
  return root.Get();
}

}  // namespace engine
