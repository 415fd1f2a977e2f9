// The goals' hint marker and sprites.
#include "content/economy/goal_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"

namespace content {
namespace {

// Registers the pooled hint marker and fills an asset registry with it and with sprites, most of
// them named after kind and type numbers. The marker must be registered before AssignGoalAssets
// looks it up. One call assigns 38 sprites: 26 for unlockables, 6 for goal types and 6 for edge
// goals.
engine::ui::Sprite* NamedSprite(const std::string& name) { return engine::ui::Sprite::Create(name); }

}  // namespace

void RegisterGoalPrefabs() {
  engine::PrefabRegistry::Register(kGoalHintMarkerPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("GoalHintMarker");
    root->AddComponent<engine::Renderer>()->materials = {"GoalHintMarker"};
    // Pooled: it goes back to the pool when the preview switches it off.
    root->AddComponent<gamecore::DelayedPoolReturn>()->delay = 0.0f;
    return root;
  });
}

void AssignGoalAssets(gamecore::AssetRegistry& registry) {
  registry.GoalHintMarkerPrefab = engine::PrefabRegistry::Find(kGoalHintMarkerPrefab);
  // Slots are indexed by the kind itself, so kind 12 puts "Unlockable12Icon" in slot 12, and slots
  // 8 to 11 are left as they were.
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 12}) {
    const std::string base = "Unlockable" + std::to_string(kind);
    const auto index = static_cast<std::size_t>(kind);
    registry.UnlockableIcons[index] = NamedSprite(base + "Icon");
    registry.UnlockableAltIcons[index] = NamedSprite(base + "AltIcon");
    if (kind != 0) registry.UnlockablePanelIcons[index] = NamedSprite(base + "PanelIcon");
  }
  for (int type = 4; type <= 9; ++type) {
    registry.GoalTypeIcons[static_cast<std::size_t>(type)] = NamedSprite("GoalType" + std::to_string(type) + "Icon");
  }
  const char* edgeNames[] = {"Connector", "Network4", "Network5"};
  // Column 0 holds the plain icon and column 1 the exact one: row 1 gets "EdgeGoalNetwork4Icon"
  // and "EdgeGoalNetwork4ExactIcon".
  for (std::size_t row = 0; row < 3; ++row) {
    registry.EdgeGoalIcons[row][0] = NamedSprite(std::string("EdgeGoal") + edgeNames[row] + "Icon");
    registry.EdgeGoalIcons[row][1] = NamedSprite(std::string("EdgeGoal") + edgeNames[row] + "ExactIcon");
  }
}

}  // namespace content
