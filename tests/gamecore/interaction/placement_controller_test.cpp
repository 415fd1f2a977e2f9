// PlacementController: the relink of restored tiles' networks two frames after a board load.
#include "gamecore/interaction/placement_controller.h"

#include <gtest/gtest.h>

#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeOf;
using gamecore::testing::LinkSameKinds;
using gamecore::testing::MakeEdgedTile;
using Edges = TileEdge::EdgeList;
using PlacementControllerTest = gamecore::testing::GameTest;

constexpr int W = 0, E = 3;

TEST_F(PlacementControllerTest, RelinkRefreshesTheListedTilesNetworksAfterTwoFrames) {
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 4, 2, 2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({1, 0}, {4, 2, 2, 2, 2, 2}, true, 0.0f, "B");
  HexTile* c = MakeEdgedTile({5, 5}, {2, 2, 2, 5, 2, 2}, true, 0.0f, "C");
  for (HexTile* t : {a, b, c}) LinkSameKinds(t);
  StepFrames(3);  // the tiles settle; then their network lists are dropped, as a fresh load has them
  for (HexTile* t : {a, b, c}) {
    for (const auto& edge : t->edges) {
      edge->kind4Members.clear();
      edge->kind5Members.clear();
    }
  }
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::testing::ProbeComponent>();
  host->StartCoroutine(PlacementController::RelinkTilesRoutine({a, b, c}));
  StepFrames(1);
  EXPECT_TRUE(EdgeOf(a, E)->kind4Members.empty());
  StepFrames(1);
  EXPECT_EQ(EdgeOf(a, E)->kind4Members.size(), 2u);
  EXPECT_EQ(EdgeOf(b, W)->kind4Members.size(), 2u);
  EXPECT_EQ(EdgeOf(c, E)->kind5Members, Edges{EdgeOf(c, E)});
}

TEST_F(PlacementControllerTest, RelinkSkipsTilesDestroyedMeanwhile) {
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 4, 2, 2}, true, 0.0f, "A");
  LinkSameKinds(a);
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::testing::ProbeComponent>();
  host->StartCoroutine(PlacementController::RelinkTilesRoutine({a}));
  engine::Runtime::Current().Destroy(&a->GetGameObject());
  StepFrames(3);  // nothing left to refresh, nothing touched
  SUCCEED();
}

}  // namespace
}  // namespace gamecore
