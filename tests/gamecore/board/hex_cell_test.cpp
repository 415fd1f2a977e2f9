// HexCell: the parity rule, the packed form, the invariants of the neighbour order, rotated
// directions, distance and rings.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "gamecore/board/hex_cell.h"

namespace gamecore {
namespace {

TEST(HexCell, ParityFollowsTheAbsoluteRow) {
  EXPECT_TRUE(HexCell::IsOddRow(1));
  EXPECT_TRUE(HexCell::IsOddRow(-1));
  EXPECT_FALSE(HexCell::IsOddRow(-2));
  EXPECT_FALSE(HexCell::IsOddRow(0));
  EXPECT_TRUE(HexCell::IsOddRow(INT_MAX));
  EXPECT_FALSE(HexCell::IsOddRow(INT_MIN));
}

TEST(HexCell, PackedFormKeepsTheColumnLowAndTheRowHigh) {
  const HexCell cell{-3, 7};
  EXPECT_EQ(cell.Packed(), (std::uint64_t{7} << 32) | 0xfffffffdu);
  for (const HexCell c : {HexCell{0, 0}, HexCell{-1, -1}, HexCell{INT_MIN, INT_MAX}, HexCell{12, -900}}) {
    EXPECT_EQ(HexCell::FromPacked(c.Packed()), c);
  }
}

TEST(HexCell, NeighbourInvariantsHoldOverABlockOfCells) {
  for (int y = -6; y <= 6; ++y) {
    for (int x = -6; x <= 6; ++x) {
      const HexCell c{x, y};
      for (int d = 0; d < kHexDirectionCount; ++d) {
        const auto dir = static_cast<HexDirection>(d);
        EXPECT_EQ(Opposite(Opposite(dir)), dir);
        // Neighbours are mutual: stepping there and back in the opposite direction returns.
        EXPECT_EQ(c.Neighbour(dir).Neighbour(Opposite(dir)), c) << x << "," << y << " dir " << d;
        // Rows: W and E keep the row, NW and NE go up, SE and SW go down.
        const int dy = c.Neighbour(dir).y - y;
        EXPECT_EQ(dy, d == 0 || d == 3 ? 0 : (d < 3 ? 1 : -1));
      }
      // Six distinct neighbours.
      const auto n = c.Neighbours();
      for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) EXPECT_NE(n[i], n[j]);
      }
    }
  }
}

TEST(HexCell, RotatedDirectionsWrapBothWaysAndSixStepsAreIdentity) {
  for (int d = 0; d < kHexDirectionCount; ++d) {
    const auto dir = static_cast<HexDirection>(d);
    EXPECT_EQ(RotatedDirection(dir, 6), dir);
    EXPECT_EQ(RotatedDirection(dir, 0), dir);
    EXPECT_EQ(RotatedDirection(dir, 3), Opposite(dir));
    EXPECT_EQ(RotatedDirection(RotatedDirection(dir, 2), -2), dir);
    EXPECT_EQ(RotatedDirection(dir, -13), RotatedDirection(dir, 5));
  }
  const HexCell c{3, -4};
  const auto rotated = c.RotatedNeighbours(1);
  const auto plain = c.Neighbours();
  for (int i = 0; i < kHexDirectionCount; ++i) EXPECT_EQ(rotated[i], plain[(i + 1) % kHexDirectionCount]);
}

// Distance agrees with the ring a cell is discovered in, over rows of both parities and signs.
TEST(HexCell, DistanceIsTheRingOfTheBreadthFirstGrowth) {
  for (const HexCell centre : {HexCell{0, 0}, HexCell{-3, -1}, HexCell{4, 5}}) {
    EXPECT_EQ(centre.DistanceTo(centre), 0);
    for (int n = 1; n <= 4; ++n) {
      const std::vector<HexCell> ring = centre.CellsWithin(n, true);
      EXPECT_EQ(ring.size(), static_cast<std::size_t>(6 * n));
      for (const HexCell cell : ring) {
        EXPECT_EQ(centre.DistanceTo(cell), n) << cell.x << "," << cell.y;
        EXPECT_EQ(cell.DistanceTo(centre), n);
      }
    }
  }
  EXPECT_EQ(HexCell(INT_MIN, INT_MIN).DistanceTo(HexCell(INT_MAX, INT_MIN)), std::int64_t{INT_MAX} - INT_MIN);
}

TEST(HexCell, CellsWithinLeavesTheCentreOutAndKeepsDiscoveryOrder) {
  const HexCell c{0, -1};
  const auto n = c.Neighbours();
  EXPECT_EQ(c.CellsWithin(1, false), (std::vector<HexCell>(n.begin(), n.end())));
  EXPECT_TRUE(c.CellsWithin(0, false).empty());
  EXPECT_TRUE(c.CellsWithin(0, true).empty());
  EXPECT_TRUE(c.CellsWithin(-1, false).empty());
  EXPECT_EQ(c.CellsWithin(3, false).size(), 36u);
}

}  // namespace
}  // namespace gamecore
