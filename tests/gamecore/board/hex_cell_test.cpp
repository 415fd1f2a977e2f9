// HexCell: the parity rule, the packed form and the invariants of the neighbour order.
#include <gtest/gtest.h>

#include <climits>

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

}  // namespace
}  // namespace gamecore
