// Power tile prefabs.
#include "content/combat/power_tile_prefabs.h"

#include "content/board/tile_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/combat/tile_power_visuals.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace content {
namespace {

// Builds and registers one tile prefab per power kind and lists them for the map manager.
// Registration stores a builder for each kind; when it runs, it makes the base tile, adds the
// shared visuals and then the power component, and finishes the prefab. The name made by
// PowerTilePrefab links the two public steps, so registration has to come before the entries are
// appended.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, const std::string& material) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->AddComponent<engine::Renderer>()->materials = {material};
  return object;
}

engine::GameObject* BuildPowerTile(int kind) {
  const std::string name = "PowerTile" + gamecore::TilePowerBase::KindName(kind);
  engine::GameObject* root = BuildTileObject(name, TilePrefabSpec{8, {2, 2, 2, 2, 2, 2}});
  AddPowerVisuals(*root);
  // The visuals are already on the root when the power component is added, and FinishTilePrefab
  // comes last, on the complete tile.
  gamecore::TilePowerKind14::AddPowerComponent(*root, kind);
  return FinishTilePrefab(root, name);
}

}  // namespace

std::string PowerTilePrefab(int kind) { return kPowerTilePrefix + gamecore::TilePowerBase::KindName(kind); }

void AddPowerVisuals(engine::GameObject& root) {
  auto* visuals = root.AddComponent<gamecore::TilePowerVisuals>();
  engine::GameObject* ready = Child(root, "PowerReady", "PowerReady");
  engine::GameObject* fired = Child(root, "PowerFired", "PowerFired");
  // A fresh tile shows its power as ready, so the fired object waits hidden.
  fired->SetActive(false);
  visuals->readyObjects.emplace_back(ready);
  visuals->firedObjects.emplace_back(fired);

  engine::GameObject* hover = engine::GameObject::Create("PowerHover", &root);
  hover->AddComponent<engine::Collider>();
  auto* target = hover->AddComponent<gamecore::HoverTarget>();
  target->highlight = hover->AddComponent<gamecore::RendererMaterialSwapper>();
  visuals->hoverTarget = target;

  // A cell marker over the tile hides the ready object until the cell is revealed.
  root.AddComponent<gamecore::HighlightGroupToggle>()->HighlightObjects.emplace_back(ready);
}

void RegisterPowerTilePrefabs() {
  for (int kind = 1; kind <= kPowerKindCount; ++kind) {
    // The kind is captured by value because the stored builder outlives the loop variable.
    engine::PrefabRegistry::Register(PowerTilePrefab(kind), [kind] { return BuildPowerTile(kind); });
  }
}

void AddPowerTileEntries(gamecore::MapManager& map) {
  for (int kind = 1; kind <= kPowerKindCount; ++kind) {
    gamecore::TilePrefabEntry entry;
    // Entries go in kind order behind whatever the list holds: with 40 entries before the call,
    // kind 1 lands at index 40 and kind 16 at 55. A second call would append all sixteen again.
    entry.prefab = engine::PrefabRegistry::Find(PowerTilePrefab(kind));
    entry.tileKind = 8;
    entry.minCount = 1;
    entry.maxCount = 2;
    entry.weight = 0;
    map.tileEntries.push_back(entry);
  }
}

}  // namespace content
