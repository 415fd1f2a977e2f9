// HexTile connector groups: sources, the shortest path with the lower-id tie, relaxation,
// preview groups of the held tile, the connected flood and the network materials.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::MakeEdgedTile;
using HexTileGroupsTest = gamecore::testing::GameTest;
using Group = TileList;

constexpr int K1 = 1, K2 = 2, K3 = 3;

Group G(std::initializer_list<HexTile*> tiles) {
  Group group;
  for (HexTile* t : tiles) group.emplace_back(t);
  return group;
}

TEST_F(HexTileGroupsTest, ASourceIsItsOwnGroupAndAPathRunsBackToIt) {
  // S (a kind-3 side east, and a connector west) - A - B along row 0, linked by kind-1 sides.
  HexTile* s = MakeEdgedTile({0, 0}, {K1, K2, K2, K3, K2, K2}, true, 0.0f, "S");
  HexTile* a = MakeEdgedTile({1, 0}, {K1, K2, K2, K1, K2, K2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({2, 0}, {K1, K2, K2, K2, K2, K2}, true, 0.0f, "B");
  s->JoinGroup(false);
  EXPECT_EQ(s->groups.committedGroup, G({s}));
  // b first: no neighbour is in a group yet.
  b->JoinGroup(false);
  EXPECT_TRUE(b->groups.committedGroup.empty());
  a->JoinGroup(false);
  EXPECT_EQ(a->groups.committedGroup, G({a, s}));
  EXPECT_EQ(b->groups.committedGroup, G({b, a, s}));  // reached by the propagation
  // Joining again changes nothing.
  a->JoinGroup(false);
  EXPECT_EQ(a->groups.committedGroup, G({a, s}));
  EXPECT_TRUE(a->groups.previewGroup.empty());

  TileList connected;
  b->CollectConnected(connected);
  // The flood follows this tile's kind-1 sides whatever faces them: s is reached through a's.
  EXPECT_EQ(connected, G({b, a, s}));
}

TEST_F(HexTileGroupsTest, EqualPathsGoToTheNeighbourWithTheLowerId) {
  // X at (1, 0) has connectors west and east; sources on both sides.
  for (const bool lowerIdEast : {false, true}) {
    SCOPED_TRACE(lowerIdEast ? "lower id east" : "lower id west");
    HexTile* first = MakeEdgedTile(lowerIdEast ? HexCell{2, 0} : HexCell{0, 0}, {K3, K2, K2, K3, K2, K2});
    HexTile* second = MakeEdgedTile(lowerIdEast ? HexCell{0, 0} : HexCell{2, 0}, {K3, K2, K2, K3, K2, K2});
    HexTile* x = MakeEdgedTile({1, 0}, {K1, K2, K2, K1, K2, K2});
    StepFrames(1);  // ids in creation order
    ASSERT_LT(first->GetId(), second->GetId());
    first->JoinGroup(false);
    second->JoinGroup(false);
    x->JoinGroup(false);
    EXPECT_EQ(x->groups.committedGroup, G({x, first}));
    for (HexTile* t : {first, second, x}) runtime().DestroyImmediate(&t->GetGameObject());
  }
}

TEST_F(HexTileGroupsTest, PropagationReplacesOnlyPathsTwoOrMoreLonger) {
  HexTile* p = MakeEdgedTile({1, 0}, {K2, K2, K2, K1, K2, K2}, true, 0.0f, "P");
  HexTile* n = MakeEdgedTile({2, 0}, {K1, K2, K2, K2, K2, K2}, true, 0.0f, "N");
  HexTile* s = MakeEdgedTile({5, 5}, {K3, K2, K2, K2, K2, K2}, true, 0.0f, "S");
  HexTile* far1 = MakeEdgedTile({7, 7}, {K2, K2, K2, K2, K2, K2}, true, 0.0f, "F1");
  HexTile* far2 = MakeEdgedTile({8, 7}, {K2, K2, K2, K2, K2, K2}, true, 0.0f, "F2");
  p->groups.committedGroup = G({p, s});
  n->groups.committedGroup = G({n, far1, s});  // exactly one longer
  p->PropagateGroup(false);
  EXPECT_EQ(n->groups.committedGroup, G({n, far1, s}));
  n->groups.committedGroup = G({n, far1, far2, s});  // two longer
  p->PropagateGroup(false);
  EXPECT_EQ(n->groups.committedGroup, G({n, p, s}));
}

TEST_F(HexTileGroupsTest, TheHeldTilesPreviewGroupLeavesTheCommittedOnesAlone) {
  auto* controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
  HexTile* s = MakeEdgedTile({0, 0}, {K2, K2, K2, K3, K2, K2}, true, 0.0f, "S");
  HexTile* a = MakeEdgedTile({1, 0}, {K1, K2, K2, K1, K2, K2}, true, 0.0f, "A");
  s->JoinGroup(false);
  a->JoinGroup(false);
  HexTile* held = MakeEdgedTile({2, 0}, {K1, K2, K2, K2, K2, K2}, false, 0.0f, "Held");
  controller->HeldTile = held;
  a->groups.previewGroup = G({a});  // stale preview from an earlier position
  held->RebuildPreviewGroups();
  EXPECT_EQ(held->groups.previewGroup, G({held, a, s}));
  EXPECT_TRUE(held->groups.committedGroup.empty());
  EXPECT_EQ(a->groups.previewGroup, G({a, s}));  // copied from the committed list
  EXPECT_EQ(a->groups.committedGroup, G({a, s}));

  // A held source tile goes alone into its preview group.
  HexTile* heldSource = MakeEdgedTile({4, 4}, {K3, K1, K2, K2, K2, K2}, false, 0.0f, "HeldSource");
  heldSource->JoinGroup(true);
  EXPECT_EQ(heldSource->groups.previewGroup, G({heldSource}));
  EXPECT_TRUE(heldSource->groups.committedGroup.empty());
}

TEST_F(HexTileGroupsTest, NetworkMaterialsMarkThePathFromAnActiveFeatureBackToItsSource) {
  HexTile* s = MakeEdgedTile({0, 0}, {K2, K2, K2, K3, K2, K2}, true, 0.0f, "S");
  HexTile* a = MakeEdgedTile({1, 0}, {K1, K2, K2, K1, K2, K2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({2, 0}, {K1, K2, K2, K1, K2, K2}, true, 0.0f, "B");
  HexTile* c = MakeEdgedTile({3, 0}, {K1, K2, K2, K2, K2, K2}, true, 0.0f, "C");
  engine::Material* plain = engine::Material::Create("plain");
  engine::Material* marked = engine::Material::Create("marked");
  const auto addSwapper = [plain, marked](HexTile* t) {
    auto* part = engine::GameObject::Create("Model", &t->GetGameObject());
    part->SetActive(false);
    auto* renderer = part->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterials({engine::Ref<engine::Material>(plain), engine::Ref<engine::Material>(plain)});
    auto* swapper = part->AddComponent<MaterialSwapper>();
    swapper->inactiveMaterial = plain;
    swapper->activeMaterial = marked;
    part->SetActive(true);
    return renderer;
  };
  const auto slot1 = [](const engine::Renderer* r) { return r->SharedMaterials()[1]->Name(); };
  std::vector<engine::Renderer*> renderers;
  for (HexTile* t : {s, a, b, c}) renderers.push_back(addSwapper(t));
  s->JoinGroup(false);
  a->JoinGroup(false);
  ASSERT_EQ(c->groups.committedGroup, G({c, b, a, s}));
  b->kind = 1;
  auto* feature = b->GetGameObject().AddComponent<TileFeature>();

  c->RefreshNetworkMaterials();
  // b's path is b, a, s: those three are marked; c is connected but not on the path.
  EXPECT_EQ(slot1(renderers[0]), "marked");
  EXPECT_EQ(slot1(renderers[1]), "marked");
  EXPECT_EQ(slot1(renderers[2]), "marked");
  EXPECT_EQ(slot1(renderers[3]), "plain");

  feature->Deactivate();  // refreshes the materials of its tile's network
  for (engine::Renderer* renderer : renderers) EXPECT_EQ(slot1(renderer), "plain");

  // A tile without connectors refreshes nothing.
  renderers[0]->SetMaterials({});
  s->RefreshNetworkMaterials();
  EXPECT_TRUE(renderers[0]->SharedMaterials().empty());
}

}  // namespace
}  // namespace gamecore
