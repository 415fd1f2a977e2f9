// A board cell in offset coordinates of pointy-top hexes, the neighbour order, and the cell
// algebra: neighbours, rotated directions, distance and rings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gamecore {

// Neighbour order, clockwise seen from above, starting west. NW and NE lie in the row above
// (y + 1), SE and SW in the row below (y - 1).
enum class HexDirection : int { W = 0, NW = 1, NE = 2, E = 3, SE = 4, SW = 5 };

inline constexpr int kHexDirectionCount = 6;

constexpr HexDirection Opposite(HexDirection d) {
  return static_cast<HexDirection>((static_cast<int>(d) + 3) % kHexDirectionCount);
}

// The direction steps places further on in the neighbour order (negative steps go back).
constexpr HexDirection RotatedDirection(HexDirection d, int steps) {
  const int shifted = (static_cast<int>(d) + steps % kHexDirectionCount + kHexDirectionCount) % kHexDirectionCount;
  return static_cast<HexDirection>(shifted);
}

// x = column, y = row. Odd rows are shifted half a hex toward +x.
struct HexCell {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr HexCell() = default;
  constexpr HexCell(std::int32_t column, std::int32_t row) : x(column), y(row) {}

  // The one parity rule of the board: a row is odd when its absolute value is odd (row -1 is
  // odd, row -2 even). The lowest bit gives the same answer in two's complement and cannot
  // overflow on the smallest int.
  static constexpr bool IsOddRow(std::int32_t row) { return (row & 1) != 0; }

  // The neighbour in direction d.
  constexpr HexCell Neighbour(HexDirection d) const {
    const bool odd = IsOddRow(y);
    switch (d) {
      case HexDirection::W: return {x - 1, y};
      case HexDirection::NW: return odd ? HexCell{x, y + 1} : HexCell{x - 1, y + 1};
      case HexDirection::NE: return odd ? HexCell{x + 1, y + 1} : HexCell{x, y + 1};
      case HexDirection::E: return {x + 1, y};
      case HexDirection::SE: return odd ? HexCell{x + 1, y - 1} : HexCell{x, y - 1};
      case HexDirection::SW: return odd ? HexCell{x, y - 1} : HexCell{x - 1, y - 1};
    }
    return *this;
  }

  constexpr std::array<HexCell, kHexDirectionCount> Neighbours() const {
    std::array<HexCell, kHexDirectionCount> result{};
    for (int i = 0; i < kHexDirectionCount; ++i) result[i] = Neighbour(static_cast<HexDirection>(i));
    return result;
  }

  // Neighbours shifted by steps places: entry i is the neighbour in direction i + steps, the
  // cell that side i of a tile turned by steps times 60 degrees faces.
  constexpr std::array<HexCell, kHexDirectionCount> RotatedNeighbours(int steps) const {
    std::array<HexCell, kHexDirectionCount> result{};
    for (int i = 0; i < kHexDirectionCount; ++i) result[i] = Neighbour(RotatedDirection(static_cast<HexDirection>(i), steps));
    return result;
  }

  // Neighbour steps between two cells.
  std::int64_t DistanceTo(HexCell other) const;

  // The cells within n neighbour steps, without the cell itself, in breadth-first discovery
  // order; outerOnly keeps only the ring at distance n.
  std::vector<HexCell> CellsWithin(int n, bool outerOnly) const;
  // Grows cells in place by n rings in breadth-first discovery order; with outerOnly the list
  // ends as the last ring reached.
  static void ExpandInPlace(int n, std::vector<HexCell>& cells, bool outerOnly);

  // Packed form: the column in the low 32 bits, the row in the high 32 bits.
  constexpr std::uint64_t Packed() const {
    return (std::uint64_t{static_cast<std::uint32_t>(y)} << 32) | static_cast<std::uint32_t>(x);
  }
  static constexpr HexCell FromPacked(std::uint64_t packed) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(packed & 0xffffffffu)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(packed >> 32))};
  }

  friend constexpr bool operator==(HexCell, HexCell) = default;
};

struct HexCellHash {
  std::size_t operator()(HexCell cell) const noexcept {
    // Mix the packed value so neighbouring cells spread over the buckets.
    std::uint64_t v = cell.Packed();
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return static_cast<std::size_t>(v);
  }
};

}  // namespace gamecore

template <>
struct std::hash<gamecore::HexCell> {
  std::size_t operator()(gamecore::HexCell cell) const noexcept { return gamecore::HexCellHash{}(cell); }
};
