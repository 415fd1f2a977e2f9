// NetworkMemberList: one shared copy for the members of a network, a copy of its own for a
// member that changes its list, and vector-like reads.
#include <gtest/gtest.h>

#include "gamecore/board/network_member_list.h"
#include "gamecore/board/tile_edge.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeOf;
using gamecore::testing::MakeEdgedTile;
using Edges = TileEdge::EdgeList;
using NetworkMemberListTest = gamecore::testing::GameTest;

TEST_F(NetworkMemberListTest, AssignedListsShareOneCopyUntilOneOfThemChanges) {
  HexTile* tile = MakeEdgedTile({0, 0}, {4, 4, 4, 4, 4, 4}, true, 0.0f, "T");
  const Edges three{EdgeOf(tile, 0), EdgeOf(tile, 1), EdgeOf(tile, 2)};
  const NetworkMemberList built(three);
  NetworkMemberList first;
  NetworkMemberList second;
  first = built;
  second = built;
  EXPECT_TRUE(first.SharesWith(second));
  EXPECT_EQ(first, three);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first[1], EdgeOf(tile, 1));
  EXPECT_EQ(first.front(), EdgeOf(tile, 0));
  EXPECT_EQ(first.back(), EdgeOf(tile, 2));

  // Each change is the member's own: the others keep the list they read.
  first.emplace_back(EdgeOf(tile, 3));
  EXPECT_FALSE(first.SharesWith(second));
  EXPECT_EQ(first, (Edges{EdgeOf(tile, 0), EdgeOf(tile, 1), EdgeOf(tile, 2), EdgeOf(tile, 3)}));
  EXPECT_EQ(second, three);
  second.clear();
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(built, three);
  EXPECT_EQ(first.size(), 4u);

  // Empty lists hold no copy, whichever way they became empty, and read as an empty vector.
  NetworkMemberList assignedEmpty;
  assignedEmpty = Edges{};
  EXPECT_TRUE(assignedEmpty.SharesWith(second));
  EXPECT_EQ(assignedEmpty.Shared(), nullptr);
  const Edges& asVector = assignedEmpty;
  EXPECT_TRUE(asVector.empty());
  EXPECT_EQ(assignedEmpty.begin(), assignedEmpty.end());
}

// A flood hands its one list to every member it reached; a member given a list of its own leaves
// the others on the flood's.
TEST_F(NetworkMemberListTest, AFloodsMembersShareItsList) {
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 4, 2, 2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({1, 0}, {4, 2, 2, 2, 2, 2}, true, 0.0f, "B");
  TileEdge* east = EdgeOf(a, 3);
  TileEdge* west = EdgeOf(b, 0);
  ASSERT_EQ(east->GetFacingEdge(), west);
  east->RefreshNetworks(false);
  EXPECT_TRUE(east->kind4Members.SharesWith(west->kind4Members));
  EXPECT_EQ(west->kind4Members, (Edges{east, west}));

  west->kind4Members = Edges{west};
  EXPECT_EQ(east->kind4Members, (Edges{east, west}));
}

}  // namespace
}  // namespace gamecore
