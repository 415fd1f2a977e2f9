// Tile prefab builders.
#include "content/board/tile_prefabs.h"

#include <exception>
#include <vector>

#include "content/board/cell_face.h"
#include "content/combat/power_tile_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "gamecore/board/tile_conversion_parts.h"
#include "engine/render/visual_effect.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/presentation/components/tw_tile_visual_marker.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_prefab_check.h"

namespace content {
namespace {

using gamecore::SideVariantTable;
using gamecore::VisualVariant;

// Entries per row and which of them are special; every row of a table has the same layout.
struct TableLayout {
  // The length of this list is also the number of entries per row, so adding a flag adds an entry
  // to each side.
  std::vector<bool> special;
};

// One plain entry per side.
const TableLayout kBase{{false}};
// The redrawn side tables offer two plain looks and one special look that matches a special
// whole-tile decoration.
const TableLayout kRedrawn{{false, false, true}};
// Two plain entries and no special one, for tables with no special look to match.
const TableLayout kPlainPair{{false, false}};
// The same flags as kRedrawn, but for whole-tile pools. In both, index 2 is the special entry, and
// the two should stay in step so that a special tile decoration finds its matching side look.
const TableLayout kPool{{false, false, true}};

VisualVariant MakeEntry(engine::GameObject* parent, const std::string& name, bool special) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  // Each entry starts hidden, so a new tile shows no decoration until one is chosen and switched
  // on.
  object->SetActive(false);
  VisualVariant entry;
  entry.special = special;
  entry.objects.emplace_back(object);
  return entry;
}

// The outer index is the side, 0 to 5, and the inner one the entry. kRedrawn gives 6 x 3 = 18
// objects, the last of them named "Side 5 / 2".
SideVariantTable MakeTable(engine::GameObject* decorations, const std::string& name, const TableLayout& layout) {
  engine::GameObject* holder = engine::GameObject::Create(name, decorations);
  SideVariantTable table(6);
  for (int side = 0; side < 6; ++side) {
    for (std::size_t i = 0; i < layout.special.size(); ++i) {
      table[static_cast<std::size_t>(side)].push_back(
          MakeEntry(holder, "Side " + std::to_string(side) + " / " + std::to_string(i), layout.special[i]));
    }
  }
  return table;
}

// A pool covers the whole tile, so it is a flat list without the row per side that MakeTable
// builds.
std::vector<VisualVariant> MakePool(engine::GameObject* decorations, const std::string& name, const TableLayout& layout) {
  engine::GameObject* holder = engine::GameObject::Create(name, decorations);
  std::vector<VisualVariant> pool;
  for (std::size_t i = 0; i < layout.special.size(); ++i) {
    pool.push_back(MakeEntry(holder, "Entry " + std::to_string(i), layout.special[i]));
  }
  return pool;
}

engine::GameObject* BuildFinished(const std::string& name, const TilePrefabSpec& spec) {
  return FinishTilePrefab(BuildTileObject(name, spec), name);
}

}  // namespace

// Builds the parts in turn under one root: model, conversion parts, feature visual, active visual,
// edges and decorations. It stores references to most of them in the tile or in the component that
// uses them. Callers may add more to the root and should then pass it to FinishTilePrefab, since
// nothing is checked here.
engine::GameObject* BuildTileObject(const std::string& name, const TilePrefabSpec& spec) {
  engine::GameObject* root = engine::GameObject::Create(name);
  auto* tile = root->AddComponent<gamecore::HexTile>();
  tile->kind = spec.tileKind;

  engine::GameObject* model = engine::GameObject::Create("Model", root);
  auto* renderer = model->AddComponent<engine::Renderer>();
  renderer->materials = {"TileGround", "TilePlain"};
  // The slots are in the same order as the names above: ground first, plain second.
  renderer->SetSharedMaterials({engine::Ref<engine::Material>(engine::Material::Create("TileGround", "Lit")),
                                engine::Ref<engine::Material>(engine::Material::Create("TilePlain", "Lit"))});
  // Fields first, then the wake: the swapper takes the renderer's instances when it wakes.
  model->SetActive(false);
  renderer->outline = CellHexagon();
  renderer->color = TileKindColour(spec.tileKind);
  auto* swapper = model->AddComponent<gamecore::MaterialSwapper>();
  // The inactive look has the same material name as the renderer's second slot, so a tile that is
  // not marked keeps its plain look.
  swapper->inactiveMaterial = engine::Material::Create("TilePlain", "Lit");
  swapper->activeMaterial = engine::Material::Create("TileMarked", "Lit");
  model->SetActive(true);
  // The model's renderer is listed on tiles of every kind, not just kind 7. The conversion below
  // refers to the same renderer.
  tile->kind7HiddenRenderers.emplace_back(renderer);

  // What a board object's conversion fades besides the side dressings: the model, and on a
  // kind-0 tile the building's visual.
  auto* conversion = root->AddComponent<gamecore::TileConversionParts>();
  conversion->baseRenderers.emplace_back(renderer);
  // Only a kind-0 tile gets a building. On other kinds buildingVisual stays unset, so code that
  // reads it must allow for that.
  if (spec.tileKind == 0) {
    engine::GameObject* building = engine::GameObject::Create("BuildingVisual", root);
    building->AddComponent<engine::Renderer>()->materials = {"TileBuilding"};
    conversion->buildingVisual = building;
  }

  // The feature visual a kind-1 tile colours by its feature kind.
  engine::GameObject* featureVisual = engine::GameObject::Create("FeatureVisual", root);
  // Built whatever kind the spec asks for, so the object is present on the common tile too, which
  // is made as kind 0.
  featureVisual->AddComponent<engine::Renderer>()->materials = {"FeaturePlain"};
  featureVisual->AddComponent<gamecore::TWTileVisualMarker>();

  engine::GameObject* activeVisual = engine::GameObject::Create("ActiveVisual", root);
  activeVisual->SetActive(false);
  tile->activeVisual = activeVisual;

  for (int i = 0; i < 6; ++i) {
    engine::GameObject* edgeObject = engine::GameObject::Create("Edge " + std::to_string(i), root);
    auto* edge = edgeObject->AddComponent<gamecore::TileEdge>();
    // The loop index links child "Edge i" to edgeKinds[i], so the order of the spec's array
    // decides which side gets which kind.
    edge->kind = spec.edgeKinds[static_cast<std::size_t>(i)];
    auto* indicator = edgeObject->AddComponent<engine::VisualEffect>();
    // Only the effect component is switched off. The edge object stays active, and so do its
    // TileEdge and its highlight.
    indicator->SetEnabled(false);
    edge->indicator = indicator;
    edgeObject->AddComponent<gamecore::SideCap>();
    engine::GameObject* highlight = engine::GameObject::Create("Highlight", edgeObject);
    edge->highlightRenderers.emplace_back(highlight->AddComponent<gamecore::RendererMaterialSwapper>());
    // Each edge starts with itself as its only sibling, so code that walks the siblings also
    // reaches the edge it began with.
    edge->siblings.emplace_back(edge);
  }

  engine::GameObject* decorations = engine::GameObject::Create("Decorations", root);
  // Each holder has the name of the field it fills. Together the tables and pools make 102 entry
  // objects: 48 for the base and redrawn sides of kinds 4 and 5, 48 for the four plain pairs and 6
  // for the two pools.
  tile->kind4SideBase = MakeTable(decorations, "kind4SideBase", kBase);
  tile->kind4SideVariants = MakeTable(decorations, "kind4SideVariants", kRedrawn);
  tile->kind5SideBase = MakeTable(decorations, "kind5SideBase", kBase);
  tile->kind5SideVariants = MakeTable(decorations, "kind5SideVariants", kRedrawn);
  tile->kind3SideVariants = MakeTable(decorations, "kind3SideVariants", kPlainPair);
  tile->kind6SideVariantsFor4 = MakeTable(decorations, "kind6SideVariantsFor4", kPlainPair);
  tile->kind6SideVariantsFor5 = MakeTable(decorations, "kind6SideVariantsFor5", kPlainPair);
  tile->kind2SideVariants = MakeTable(decorations, "kind2SideVariants", kPlainPair);
  tile->kind4TileVariants = MakePool(decorations, "kind4TileVariants", kPool);
  tile->kind5TileVariants = MakePool(decorations, "kind5TileVariants", kPool);
  return root;
}

engine::GameObject* FinishTilePrefab(engine::GameObject* root, const std::string& prefabName) {
  const auto* tile = root->GetComponent<gamecore::HexTile>();
  try {
    // Thrown inside the try block so that a missing HexTile goes through the same cleanup as a
    // failed check.
    if (tile == nullptr) throw std::invalid_argument("Tile prefab '" + prefabName + "' has no HexTile on its root");
    gamecore::CheckTilePrefab(*tile, prefabName);
  } catch (...) {
    // The root is destroyed before the exception goes on, or a rejected tile would be left behind.
    // Callers must not use their pointer after a throw.
    engine::Runtime::Current().DestroyImmediate(root);
    // Rethrows the original exception, so its type and message reach the caller unchanged.
    throw;
  }
  return root;
}

void RegisterTilePrefabs() {
  engine::PrefabRegistry::Register(kTilePrefab, [] { return BuildFinished("Tile", TilePrefabSpec{0, {2, 2, 2, 2, 2, 2}}); });
  // The start tile differs from the common one in both kind and edges: kind 5 with six edges of
  // kind 3, against kind 0 with six of kind 2.
  engine::PrefabRegistry::Register(kStartTilePrefab,
                                   [] { return BuildFinished("StartTile", TilePrefabSpec{5, {3, 3, 3, 3, 3, 3}}); });
  // The factory adds the power itself; the tile brings the visuals every power shows.
  engine::PrefabRegistry::Register(kPowerTilePrefab, [] {
    engine::GameObject* root = BuildTileObject("PowerTile", TilePrefabSpec{8, {2, 2, 2, 2, 2, 2}});
    // The visuals go on before the check, so FinishTilePrefab sees the tile as it will be used.
    AddPowerVisuals(*root);
    return FinishTilePrefab(root, "PowerTile");
  });
}

}  // namespace content
