// TileEdge: the kind rules over all pairs, facing cells and edges, the indicator on a held
// tile, side caps, which edges a tile counts, and the decoration variant picks.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/interaction/placement_controller.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeKinds;
using gamecore::testing::EdgeOf;
using gamecore::testing::MakeEdgedTile;
using TileEdgeTest = gamecore::testing::GameTest;

constexpr int W = 0, NW = 1, NE = 2, E = 3, SE = 4, SW = 5;

// Rows: own kind 0 to 8; columns: facing kind 0 to 8.
constexpr int kCompatible[9][9] = {
    {1, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1},
};
constexpr int kMatched[9][9] = {
    {1, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 1, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 1, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0, 0, 0, 1},
};
constexpr int kSameNetwork[9][9] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 1, 0, 0},
    {0, 0, 0, 0, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1},
};

TEST_F(TileEdgeTest, AllEightyOnePairsOfKindsForCompatibilityMatchingAndNetworks) {
  // Two placed tiles side by side: a's east edge faces b's west edge.
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  HexTile* b = MakeEdgedTile({1, 0}, {2, 2, 2, 2, 2, 2});
  TileEdge* own = EdgeOf(a, E);
  TileEdge* facing = EdgeOf(b, W);
  ASSERT_EQ(own->GetFacingEdge(), facing);
  ASSERT_EQ(facing->GetFacingEdge(), own);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      own->kind = x;
      facing->kind = y;
      SCOPED_TRACE(::testing::Message() << "kinds " << x << " facing " << y);
      EXPECT_EQ(TileEdge::AreCompatible(x, y), kCompatible[x][y] == 1);
      EXPECT_EQ(own->HasConflict(), kCompatible[x][y] == 0);
      EXPECT_EQ(own->IsMatched(), kMatched[x][y] == 1);
      EXPECT_EQ(facing->IsMatched(), kMatched[x][y] == 1);  // symmetric
      EXPECT_EQ(TileEdge::AreSameNetwork(x, y), kSameNetwork[x][y] == 1);
    }
  }
}

TEST_F(TileEdgeTest, WithoutAFacingEdgeNothingIsMatchedAndOnlyBlockedOrForcedSidesConflict) {
  HexTile* tile = MakeEdgedTile({0, 0}, {3, 3, 3, 3, 3, 3});
  TileEdge* edge = EdgeOf(tile, E);
  EXPECT_EQ(edge->GetFacingTile(), nullptr);
  EXPECT_FALSE(edge->IsMatched());  // even a universal side needs a partner
  EXPECT_FALSE(edge->HasConflict());
  edge->forcedConflict = true;
  EXPECT_TRUE(edge->HasConflict());
}

// A placed tile P at (0, 0) and the held tile H east of it: H's west edge faces P's east edge.
class IndicatorTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    map->minX = map->minY = -3;
    map->maxX = map->maxY = 3;
    placed = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2}, true, 0.0f, "Placed");
    held = MakeEdgedTile({1, 0}, {2, 2, 2, 2, 2, 2}, false, 0.0f, "Held");
    controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
    controller->HeldTile = held;
  }

  static std::uint32_t State(TileEdge* edge) { return edge->indicator->GetUInt(TileEdge::kIndicatorStateProperty); }
  static bool Visible(TileEdge* edge) { return edge->indicator->Enabled(); }

  MapManager* map = nullptr;
  HexTile* placed = nullptr;
  HexTile* held = nullptr;
  PlacementController* controller = nullptr;
};

TEST_F(IndicatorTest, AHeldSideTouchingATileShowsConflictOpenOrMatched) {
  struct Case {
    int heldKind;
    int placedKind;
    std::uint32_t state;
  };
  for (const Case c : {Case{1, 2, 1}, Case{2, 1, 1}, Case{4, 5, 2}, Case{6, 0, 2}, Case{6, 2, 3}, Case{4, 4, 3},
                       Case{1, 3, 3}, Case{7, 8, 2}}) {
    EdgeOf(held, W)->kind = c.heldKind;
    EdgeOf(placed, E)->kind = c.placedKind;
    EdgeOf(held, W)->RefreshIndicator();
    EXPECT_EQ(State(EdgeOf(held, W)), c.state) << c.heldKind << " facing " << c.placedKind;
    EXPECT_TRUE(Visible(EdgeOf(held, W)));
  }
  // The placed tile is not held: its indicator stays hidden whatever the state.
  EdgeOf(placed, E)->RefreshIndicator();
  EXPECT_FALSE(Visible(EdgeOf(placed, E)));
}

TEST_F(IndicatorTest, OpenSidesShowNothingUnlessBlockedOrMarkedByARule) {
  // Held tile moved to the map's east border: its east side faces (4, 0), outside the map.
  held->SetCell({3, 0});
  held->CacheRotationOnEdges();
  TileEdge* outward = EdgeOf(held, E);
  TileEdge* inward = EdgeOf(held, W);  // faces (2, 0), a free cell inside the map
  outward->kind = 1;
  inward->kind = 1;
  outward->RefreshIndicator();
  inward->RefreshIndicator();
  EXPECT_TRUE(outward->IsBlockedOpenEnd());
  EXPECT_EQ(State(outward), 1u);
  EXPECT_TRUE(Visible(outward));
  EXPECT_FALSE(Visible(inward));

  // A kind-1 board object on the free cell blocks a connector too, not a plain side.
  HexGridRegistry::SetObjectAt({2, 0}, gamecore::testing::MakeBoardObject(1));
  EXPECT_TRUE(inward->IsBlockedOpenEnd());
  inward->kind = 2;
  EXPECT_FALSE(inward->IsBlockedOpenEnd());

  // A rule marks the plain side: visible with state 1.
  inward->SetForcedConflict(true);
  EXPECT_TRUE(Visible(inward));
  EXPECT_EQ(State(inward), 1u);
}

TEST_F(IndicatorTest, SettingTheForcedFlagToItsValueRefreshesNothing) {
  TileEdge* edge = EdgeOf(held, W);
  edge->indicator->SetUInt(TileEdge::kIndicatorStateProperty, 99);
  edge->SetForcedConflict(false);
  EXPECT_EQ(State(edge), 99u);
  // A change refreshes both this side and the side it faces.
  EdgeOf(placed, E)->indicator->SetUInt(TileEdge::kIndicatorStateProperty, 99);
  edge->SetForcedConflict(true);
  EXPECT_EQ(State(edge), 1u);
  EXPECT_EQ(State(EdgeOf(placed, E)), 3u);  // 2 facing 2, and the forced flag is the held side's
}

TEST_F(IndicatorTest, TheIndicatorHidesOnceTheTileIsNoLongerHeld) {
  EdgeOf(held, W)->RefreshIndicator();
  ASSERT_TRUE(Visible(EdgeOf(held, W)));
  controller->HeldTile = nullptr;
  EdgeOf(held, W)->RefreshIndicator();
  EXPECT_FALSE(Visible(EdgeOf(held, W)));
  // A missing effect is skipped.
  runtime().DestroyImmediate(EdgeOf(held, W)->indicator.Get());
  EdgeOf(held, W)->RefreshIndicator();
}

TEST_F(TileEdgeTest, AfterARotationEdgesFaceTheRotatedNeighbourCells) {
  const HexCell cell{2, 3};
  for (int k = 0; k < 6; ++k) {
    HexTile* tile = MakeEdgedTile(cell, {1, 2, 3, 4, 5, 6}, true, 60.0f * static_cast<float>(k));
    const auto expected = HexTile::RotatedNeighbourCells(cell, tile->GetTransform().Rotation());
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(EdgeOf(tile, i)->GetFacingCell(), expected[static_cast<std::size_t>(i)]) << "turn " << k << " edge " << i;
      EXPECT_EQ(EdgeOf(tile, i)->GetFacingCell(), HexTile::NeighbourCellsOf(cell)[static_cast<std::size_t>((i + k) % 6)]);
    }
    runtime().DestroyImmediate(&tile->GetGameObject());
  }
}

TEST_F(TileEdgeTest, FacingFollowsTheCachedRotationNotTheTransform) {
  HexTile* tile = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  tile->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
  EXPECT_EQ(EdgeOf(tile, W)->GetFacingCell(), HexTile::NeighbourCellsOf({0, 0})[W]);
  tile->CacheRotationOnEdges();
  EXPECT_EQ(EdgeOf(tile, W)->GetFacingCell(), HexTile::NeighbourCellsOf({0, 0})[NE]);
  // Refreshing the networks caches the rotation too.
  tile->GetTransform().SetRotation(engine::Quaternion::Identity());
  EdgeOf(tile, W)->RefreshNetworks(false);
  EXPECT_EQ(EdgeOf(tile, W)->GetFacingCell(), HexTile::NeighbourCellsOf({0, 0})[W]);
}

// An edge with no side of its own faces no cell, so nothing on the origin cell answers for it.
TEST_F(TileEdgeTest, AnEdgeOutsideItsTilesEdgeArrayFacesNoCell) {
  HexTile* tile = MakeEdgedTile({5, 5}, {2, 2, 2, 2, 2, 2});
  TileEdge* edge = EdgeOf(tile, SE);
  tile->edges.erase(tile->edges.begin() + SE);
  MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  EXPECT_EQ(edge->GetFacingCell(), std::nullopt);
  EXPECT_EQ(edge->GetFacingTile(), nullptr);
  EXPECT_FALSE(edge->FacesActiveTile());
}

// Which edges count: every TileEdge under the tile, active or not, in hierarchy order. An
// inactive edge object keeps its place, so the sides after it still face their own neighbours.
TEST_F(TileEdgeTest, AnInactiveEdgeObjectStillCountsAsItsSide) {
  engine::GameObject* object = engine::GameObject::Create("Tile");
  object->SetActive(false);
  auto* tile = object->AddComponent<HexTile>();
  std::vector<TileEdge*> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(engine::GameObject::Create("Edge " + std::to_string(i), object)->AddComponent<TileEdge>());
  }
  made[NE]->GetGameObject().SetActive(false);
  tile->SetCell({1, 1});
  object->SetActive(true);
  ASSERT_EQ(tile->edges.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(EdgeOf(tile, i), made[static_cast<std::size_t>(i)]);
  tile->CacheRotationOnEdges();
  EXPECT_EQ(EdgeOf(tile, E)->GetFacingCell(), HexTile::NeighbourCellsOf({1, 1})[E]);
  EXPECT_EQ(EdgeOf(tile, NE)->GetFacingCell(), HexTile::NeighbourCellsOf({1, 1})[NE]);

  // A hidden tile (its object inactive) collects its six edges too when the factory asks.
  object->SetActive(false);
  tile->CacheEdges();
  EXPECT_EQ(tile->edges.size(), 6u);
}

TEST_F(TileEdgeTest, AReplacedEdgeComponentGivesItsPlaceToItsSuccessor) {
  HexTile* tile = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  TileEdge* old = EdgeOf(tile, NE);
  engine::GameObject& edgeObject = old->GetGameObject();
  runtime().Destroy(old);  // deferred to the end of the frame
  auto* replacement = edgeObject.AddComponent<Kind4Edge>();
  replacement->kind = 4;
  tile->CacheEdges();
  ASSERT_EQ(tile->edges.size(), 6u);
  EXPECT_EQ(EdgeOf(tile, NE), replacement);
  tile->CacheRotationOnEdges();
  EXPECT_EQ(replacement->GetFacingCell(), HexTile::NeighbourCellsOf({0, 0})[NE]);
}

TEST_F(TileEdgeTest, JoiningRemovesTheSideCapsOfBothSidesOnly) {
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  HexTile* b = MakeEdgedTile({1, 0}, {2, 2, 2, 2, 2, 2});
  HexTile* c = MakeEdgedTile({-1, 0}, {2, 2, 2, 2, 2, 2}, false);  // not yet placed
  const auto capGoing = [](TileEdge* edge) { return edge->sideCap->IsPendingDestroy(); };
  a->RemoveJoinedSideCaps();
  EXPECT_TRUE(capGoing(EdgeOf(a, E)));
  EXPECT_TRUE(capGoing(EdgeOf(b, W)));
  EXPECT_FALSE(capGoing(EdgeOf(a, W)));  // faces c, which is not active
  EXPECT_FALSE(capGoing(EdgeOf(c, E)));
  EXPECT_FALSE(capGoing(EdgeOf(b, E)));
  StepFrames(1);
  EXPECT_FALSE(EdgeOf(a, E)->sideCap.IsAlive());
  EXPECT_FALSE(EdgeOf(b, W)->sideCap.IsAlive());
  EXPECT_TRUE(EdgeOf(c, E)->sideCap.IsAlive());
}

TEST_F(TileEdgeTest, WakeUpPutsNetworkEdgesIntoTheirOwnLists) {
  HexTile* tile = MakeEdgedTile({0, 0}, {4, 5, 6, 1, 2, 3});
  EXPECT_EQ(EdgeOf(tile, 0)->kind4Members, TileEdge::EdgeList{EdgeOf(tile, 0)});
  EXPECT_TRUE(EdgeOf(tile, 0)->kind5Members.empty());
  EXPECT_EQ(EdgeOf(tile, 1)->kind5Members, TileEdge::EdgeList{EdgeOf(tile, 1)});
  EXPECT_EQ(EdgeOf(tile, 2)->kind4Members, TileEdge::EdgeList{EdgeOf(tile, 2)});
  EXPECT_EQ(EdgeOf(tile, 2)->kind5Members, TileEdge::EdgeList{EdgeOf(tile, 2)});
  EXPECT_TRUE(EdgeOf(tile, 3)->kind1Members.empty());
  EXPECT_EQ(EdgeOf(tile, 4)->weight, 1);
  EXPECT_EQ(EdgeOf(tile, 4)->variantIndex, -1);
}

}  // namespace
}  // namespace gamecore
