// Boost building piece and marker prefabs.
#include "content/combat/boost_building_prefabs.h"

#include "content/board/tile_prefabs.h"
#include "content/combat/creature_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"

namespace content {
namespace {

// Builds the building pieces and registers the marker for unfired ones. BuildBoostBuildingPiece
// puts the tile, the hover collider, the building and the creature feature on one root object, and
// Look adds its two child looks, of which just the unfired one starts switched on. The name given
// to Look is also its material's name.
engine::GameObject* Look(engine::GameObject& parent, const std::string& name, bool active) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->AddComponent<engine::Renderer>()->materials = {name};
  object->SetActive(active);
  return object;
}

}  // namespace

// The type goes into both the object's name and the building's own field: type 0 gives
// ComplexPiece0.
engine::GameObject* BuildBoostBuildingPiece(int type) {
  const std::string name = "ComplexPiece" + std::to_string(type);
  engine::GameObject* root = BuildTileObject(name, TilePrefabSpec{6, {2, 2, 2, 2, 2, 2}});
  // The pointer's hover over the building opens its popup.
  root->AddComponent<engine::Collider>()->size = {30.0f, 20.0f, 30.0f};

  auto* building = root->AddComponent<gamecore::BoostBuilding>();
  building->buildingType = type;
  building->killMessageKey = kBuildingKillMessageKey;
  building->unfiredObjects.emplace_back(Look(*root, "BuildingUnfired", true));
  building->firedObjects.emplace_back(Look(*root, "BuildingFired", false));

  // Released once, when the building fires; its price is the creatures' hit point value.
  auto* feature = root->AddComponent<gamecore::TileFeature>();
  // Looked up while the piece is being built, so RegisterCreaturePrefabs has to run first.
  feature->creaturePrefab = engine::PrefabRegistry::Find(kHuntedCreaturePrefab);
  feature->creaturesPerWave = 1;
  feature->remainingUses = 1;
  feature->featureKind = 9;
  return root;
}

// AssignCombatAssets looks this marker up by name for the asset registry.
void RegisterBoostBuildingPrefabs() {
  engine::PrefabRegistry::Register(kUnfiredMarkerPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("UnfiredMarker");
    root->AddComponent<engine::Renderer>()->materials = {"UnfiredMarker"};
    root->AddComponent<engine::ParticleSystem>();
    return root;
  });
}

}  // namespace content
