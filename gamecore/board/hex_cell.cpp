// HexCell: distance and ring growth.
#include "gamecore/board/hex_cell.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace gamecore {
namespace {

// Cube coordinates of an offset cell (odd rows shifted toward +x).
struct Cube {
  std::int64_t q;
  std::int64_t r;
};

Cube ToCube(HexCell cell) {
  const std::int64_t row = cell.y;
  const std::int64_t odd = HexCell::IsOddRow(cell.y) ? 1 : 0;
  // Halving toward minus infinity keeps the formula right for negative rows.
  const std::int64_t half = (row - odd) / 2;
  return {cell.x - half, row};
}

}  // namespace

std::int64_t HexCell::DistanceTo(HexCell other) const {
  const Cube a = ToCube(*this);
  const Cube b = ToCube(other);
  const std::int64_t dq = a.q - b.q;
  const std::int64_t dr = a.r - b.r;
  return (std::llabs(dq) + std::llabs(dr) + std::llabs(dq + dr)) / 2;
}

std::vector<HexCell> HexCell::CellsWithin(int n, bool outerOnly) const {
  std::vector<HexCell> cells{*this};
  ExpandInPlace(n, cells, outerOnly);
  if (!outerOnly || n <= 0) cells.erase(cells.begin());
  return cells;
}

void HexCell::ExpandInPlace(int n, std::vector<HexCell>& cells, bool outerOnly) {
  // A set answers the membership test; the list keeps the breadth-first discovery order.
  std::unordered_set<HexCell, HexCellHash> known(cells.begin(), cells.end());
  std::vector<HexCell> frontier = cells;
  std::vector<HexCell> previous;
  for (int pass = 0; pass < n; ++pass) {
    previous.swap(frontier);
    frontier.clear();
    for (const HexCell c : previous) {
      for (const HexCell h : c.Neighbours()) {
        if (known.insert(h).second) {
          cells.push_back(h);
          frontier.push_back(h);
        }
      }
    }
  }
  if (outerOnly) cells = frontier;
}

}  // namespace gamecore
