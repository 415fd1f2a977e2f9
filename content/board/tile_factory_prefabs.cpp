// Tile factory settings and the child prefabs it instantiates.
#include "content/board/tile_factory_prefabs.h"

#include "content/combat/host_prefabs.h"
#include "content/combat/perk_object_prefabs.h"
#include "content/hud/level_hud.h"

#include <string>

#include "content/board/tile_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/presentation/components/tw_goal_slot_marker.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace content {
namespace {

// Registers the parts a tile factory puts on tiles and then fills the factory's fields by looking
// prefabs up by name. Connector pieces are tied together by position: this list supplies the
// registered names, Connector turns an index into a prefab, and ConfigureTileFactory pairs the
// same index with a factory field. The order here must therefore match the pointer array there.
// The factory also takes tile and creature prefabs registered elsewhere, so those registrations
// have to run before it is configured.
const char* const kConnectorNames[13] = {"End",   "Straight", "Wide",    "Bend",   "Run3", "Fork3", "ForkMirror3",
                                         "Run4",  "Cross4",   "Split4",  "Run5",   "Full", "Star3"};

// i must be from 0 to 12. Index 3, for example, looks up "Tiles/Connectors/Bend".
engine::PrefabRef Connector(int i) { return engine::PrefabRegistry::Find(std::string(kConnectorPrefix) + kConnectorNames[i]); }

}  // namespace

void RegisterTileFactoryPrefabs() {
  // The upgrade host's building.
  engine::PrefabRegistry::Register(kKind0DecorationPrefab, [] { return BuildUpgradeBuilding(); });
  engine::PrefabRegistry::Register(kFeatureBasePrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("FeatureBase");
    root->AddComponent<engine::Renderer>()->materials = {"FeatureBase"};
    return root;
  });
  engine::PrefabRegistry::Register(kPerkObjectPrefab, [] { return BuildPerkObject(); });
  engine::PrefabRegistry::Register(kGoalSlotPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("GoalSlot");
    auto* slot = root->AddComponent<gamecore::GoalSlot>();
    // One candidate per refresh: a refresh sets a goal only when exactly one comes back.
    slot->CandidateCount = 1;
    auto* marker = root->AddComponent<gamecore::GoalMarker>();
    // The slot reaches its marker through this pointer, and the marker in turn holds the widget
    // and the two indicators, so each of these links must be set before the prefab is returned.
    slot->marker = marker;
    gamecore::GoalStatusWidget* widget = BuildGoalStatusWidget(root);
    widget->GetGameObject().SetActive(false);  // shown with a goal
    marker->statusWidget = widget;
    // Both indicators hang under the widget and so belong to its display. They also start inactive
    // themselves, so that showing the widget for a goal doesn't show them as well.
    engine::GameObject* freePoint = engine::GameObject::Create("FreePointIndicator", &widget->GetGameObject());
    freePoint->SetActive(false);
    marker->freePointIndicator = freePoint;
    engine::GameObject* available = engine::GameObject::Create("AvailableIndicator", &widget->GetGameObject());
    available->SetActive(false);
    marker->availableIndicator = available;
    // The effect sits under the root, not under the widget, so hiding the widget doesn't hide it.
    // Neither the slot nor the marker is given a pointer to it here.
    engine::GameObject* effect = engine::GameObject::Create("CompletionEffect", root);
    effect->AddComponent<gamecore::TWGoalSlotMarker>();
    effect->SetActive(false);
    return root;
  });
  for (const char* name : kConnectorNames) {
    // Each builder captures its own copy of this name. "Bend" gives an object called
    // "ConnectorBend", registered as "Tiles/Connectors/Bend"; the pieces share one material name.
    const std::string full = std::string("Connector") + name;
    engine::PrefabRegistry::Register(std::string(kConnectorPrefix) + name, [full] {
      engine::GameObject* root = engine::GameObject::Create(full);
      root->AddComponent<engine::Renderer>()->materials = {"Connector"};
      return root;
    });
  }
}

void ConfigureTileFactory(gamecore::TileFactory& factory) {
  using engine::PrefabRegistry;
  factory.tilePrefab = PrefabRegistry::Find(kTilePrefab);
  // This is the kind-8 prefab with visuals but no power, as the factory adds the power. The
  // structure table uses a different kind-8 prefab that already has one.
  factory.kind8Prefab = PrefabRegistry::Find(kPowerTilePrefab);
  factory.kind5Prefab = PrefabRegistry::Find(kStartTilePrefab);
  factory.kind0DecorationPrefab = PrefabRegistry::Find(kKind0DecorationPrefab);
  factory.featureBasePrefab = PrefabRegistry::Find(kFeatureBasePrefab);
  factory.perkObjectPrefab = PrefabRegistry::Find(kPerkObjectPrefab);
  factory.goalSlotPrefab = PrefabRegistry::Find(kGoalSlotPrefab);
  factory.spawnerCreaturePrefab = PrefabRegistry::Find(kSpawnerCreaturePrefab);
  factory.deathSpawnCreaturePrefab = PrefabRegistry::Find(kDeathSpawnCreaturePrefab);
  // Entry i must be the field for kConnectorNames[i]. Swapping two entries would still compile and
  // would put the wrong piece on tiles without an error.
  engine::PrefabRef* connectors[13] = {&factory.connectorEnd,    &factory.connectorStraight,    &factory.connectorWide,
                                       &factory.connectorBend,   &factory.connectorRun3,        &factory.connectorFork3,
                                       &factory.connectorForkMirror3, &factory.connectorRun4,   &factory.connectorCross4,
                                       &factory.connectorSplit4, &factory.connectorRun5,        &factory.connectorFull,
                                       &factory.connectorStar3};
  for (int i = 0; i < 13; ++i) *connectors[i] = Connector(i);
  // The field suffixes 0 to 8 are all covered, although the lines are not in numeric order. They
  // are the same range of feature kinds that the table below uses.
  factory.featureMaterial0 = "FeatureHitPoints";
  factory.featureMaterial1 = "FeatureSpeed";
  factory.featureMaterial7 = "FeatureSpawner";
  factory.featureMaterial8 = "FeatureSpawnOnDeath";
  factory.featureMaterial2 = "FeatureArmour";
  factory.featureMaterial6 = "FeatureShield";
  factory.featureMaterial4 = "FeatureHeal";
  factory.featureMaterial3 = "FeatureGrowth";
  factory.featureMaterial5 = "FeatureFlag";
  factory.featureCreaturePrefab = PrefabRegistry::Find(kFeatureCreaturePrefab);
  // Emptied first, so that configuring a factory again leaves nine entries and not eighteen.
  factory.featureTable.clear();
  // The first number cycles through 2, 3 and 4 while the second is the kind. Kind 4 gives 2 + 4 %
  // 3 = 3, so its entry is {3, 4}; kinds 0, 3 and 6 get 2.
  for (int kind = 0; kind <= 8; ++kind) factory.featureTable.push_back({2 + kind % 3, kind});
  factory.kind4StartRound = kKind4StartRound;
  factory.kind5StartRound = kKind5StartRound;
}

}  // namespace content
