// HexTile's static cell operations: neighbour lists, rotation shifts, rings and expansion.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/quaternion.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {
namespace {

using Cells = std::vector<HexCell>;

// Row -1 is odd, so the neighbours above and below sit at columns x and x + 1: (0, 0) and (1, 0)
// above, (0, -2) and (1, -2) below. The list starts in the west and runs on through NW, NE, E, SE
// and SW.
TEST(HexTileCells, OddRowNeighboursOfZeroMinusOne) {
  EXPECT_EQ(HexTile::NeighbourCells(0, -1),
            (Cells{{-1, -1}, {0, 0}, {1, 0}, {1, -1}, {1, -2}, {0, -2}}));
}

TEST(HexTileCells, EvenRowNeighboursFollowTheTable) {
  EXPECT_EQ(HexTile::NeighbourCellsOf({2, 2}), (Cells{{1, 2}, {1, 3}, {2, 3}, {3, 2}, {2, 1}, {1, 1}}));
}

TEST(HexTileCells, RotationShiftCounts) {
  struct Case {
    float yaw;
    int shifts;
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.05f, 0}, Case{0.08f, 0}, Case{30.0f, 1}, Case{60.0f, 1},
                       Case{60.05f, 1}, Case{60.2f, 2}, Case{59.95f, 1}, Case{120.0f, 2}, Case{300.0f, 5},
                       Case{359.95f, 6}, Case{-60.0f, 5}}) {
    EXPECT_EQ(HexTile::RotationShiftCount(c.yaw), c.shifts) << "yaw " << c.yaw;
  }
}

TEST(HexTileCells, RotatedNeighboursShiftLeftByTheTurns) {
  const HexCell cell{3, -4};
  const Cells plain = HexTile::NeighbourCellsOf(cell);
  for (int k = 0; k < 6; ++k) {
    const auto rotation = engine::Quaternion::Euler(0.0f, 60.0f * static_cast<float>(k), 0.0f);
    const Cells rotated = HexTile::RotatedNeighbourCells(cell, rotation);
    // With k = 1 the first entry becomes plain[1], which is (2, -3), the north-west neighbour of
    // (3, -4).
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rotated[i], plain[(i + k) % 6]) << "k " << k << " i " << i;
  }
  // A yaw of 30 degrees shifts once, 0.08 degrees not at all, 359.95 all the way round.
  EXPECT_EQ(HexTile::RotatedNeighbourCellsXY(3, -4, engine::Quaternion::Euler(0, 30, 0))[0], plain[1]);
  EXPECT_EQ(HexTile::RotatedNeighbourCells(cell, engine::Quaternion::Euler(0, 0.08f, 0)), plain);
  EXPECT_EQ(HexTile::RotatedNeighbourCells(cell, engine::Quaternion::Euler(0, 359.95f, 0)), plain);
  // The edges' cached rotation starts all zero: no shift.
  EXPECT_EQ(HexTile::RotatedNeighbourCells(cell, engine::Quaternion(0, 0, 0, 0)), plain);
}

TEST(HexTileCells, SixSingleTurnsAreTheIdentity) {
  Cells cells = HexTile::NeighbourCells(5, 5);
  const Cells start = cells;
  // A yaw of 60 shifts by one place. std::rotate takes a middle up to end(), so even a count of 6
  // would be valid on this list.
  for (int k = 0; k < 6; ++k) std::rotate(cells.begin(), cells.begin() + HexTile::RotationShiftCount(60.0f), cells.end());
  EXPECT_EQ(cells, start);
}

TEST(HexTileCells, CellsWithinCountsAndOrder) {
  EXPECT_TRUE(HexTile::CellsWithin(0, 0, 0, false).empty());
  EXPECT_TRUE(HexTile::CellsWithin(0, 0, 0, true).empty());
  EXPECT_EQ(HexTile::CellsWithin(0, -1, 1, false), HexTile::NeighbourCells(0, -1));
  EXPECT_EQ(HexTile::CellsWithin(0, -1, 1, true), HexTile::NeighbourCells(0, -1));

  const Cells two = HexTile::CellsWithin(4, 1, 2, false);
  ASSERT_EQ(two.size(), 18u);
  EXPECT_EQ(Cells(two.begin(), two.begin() + 6), HexTile::NeighbourCells(4, 1));
  const Cells outer = HexTile::CellsWithinOf({4, 1}, 2, true);
  ASSERT_EQ(outer.size(), 12u);
  EXPECT_EQ(outer, Cells(two.begin() + 6, two.end()));

  // Breadth-first discovery: ring 2 starts with the new neighbours of the west neighbour.
  const HexCell west{3, 1};
  EXPECT_EQ(outer[0], west.Neighbour(HexDirection::W));
  for (int n = 1; n <= 6; ++n) {
    // Ring n has 6 * n cells, so rings 1 to n add up to 3 * n * (n + 1): for n = 2 that is 6 + 12
    // = 18.
    EXPECT_EQ(HexTile::CellsWithin(0, 0, n, false).size(), static_cast<std::size_t>(3 * n * (n + 1)));
    EXPECT_EQ(HexTile::CellsWithin(0, 0, n, true).size(), static_cast<std::size_t>(6 * n));
  }
  // The clear radius of 6 examines 126 cells.
  EXPECT_EQ(HexTile::CellsWithin(7, -3, 6, false).size(), 126u);
}

TEST(HexTileCells, ExpandCellsLeavesItsInputAndDropsTheInputCells) {
  const Cells input{{0, 0}, {1, 0}};
  const Cells copy = input;
  const Cells grown = HexTile::ExpandCells(input, 1, false);
  EXPECT_EQ(input, copy);
  // Each cell has six neighbours, 12 in all; two of these are the input cells themselves and two
  // more are counted twice, which leaves eight.
  EXPECT_EQ(grown.size(), 8u);  // two touching hexes have eight cells around them
  for (const HexCell c : input) EXPECT_EQ(std::count(grown.begin(), grown.end(), c), 0);

  Cells inPlace = input;
  HexTile::ExpandCellsInPlace(1, inPlace, false);
  // The input stays at the front and the eight new cells are appended, giving ten.
  EXPECT_EQ(inPlace.size(), 10u);
  EXPECT_EQ(Cells(inPlace.begin(), inPlace.begin() + 2), input);
  HexTile::ExpandCellsInPlace(0, inPlace, true);
  EXPECT_EQ(inPlace.size(), 10u);
}

}  // namespace
}  // namespace gamecore
