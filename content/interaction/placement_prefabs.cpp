// The placement's marker prefabs.
#include "content/interaction/placement_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/renderer.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"

namespace content {
namespace {

// Defines the placement markers as prefab factories and hands the registered prefabs to a level's
// asset registry. Each marker is one object with a renderer, whose object name is also its
// material name, so renaming a marker changes its material. Registration has to run before
// assignment, which only looks the prefabs up by key.
engine::GameObject* Marker(const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<engine::Renderer>()->materials = {name};
  return root;
}

// A pooled marker: it goes back to the pool when switched off, never by itself.
engine::GameObject* PooledMarker(const std::string& name) {
  engine::GameObject* root = Marker(name);
  root->AddComponent<gamecore::DelayedPoolReturn>()->delay = 0.0f;
  return root;
}

}  // namespace

void RegisterPlacementPrefabs() {
  // The hint and connection markers can show on many cells or buildings at once and are pooled.
  // The cursor is a single object and gets no pool component.
  engine::PrefabRegistry::Register(kHintMarkerPrefab, [] { return PooledMarker("HintMarker"); });
  engine::PrefabRegistry::Register(kPlacementCursorPrefab, [] { return Marker("PlacementCursor"); });
  engine::PrefabRegistry::Register(kConnectionMarkerPrefab, [] { return PooledMarker("ConnectionMarker"); });
}

void AssignPlacementPrefabs(gamecore::AssetRegistry& registry) {
  registry.HintMarkerPrefab = engine::PrefabRegistry::Find(kHintMarkerPrefab);
  registry.PlacementCursorPrefab = engine::PrefabRegistry::Find(kPlacementCursorPrefab);
  registry.ConnectionMarkerPrefab = engine::PrefabRegistry::Find(kConnectionMarkerPrefab);
}

}  // namespace content
