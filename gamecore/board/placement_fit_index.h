// PlacementFitIndex: where on the board a tile with given six side kinds fits, per standard
// side pattern, evaluated on worker threads. Declared here for the board code that asks it; the
// index itself is built with its own work.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/side_pattern.h"

namespace gamecore {

class HexTile;

class PlacementFitIndex {
 public:
  using Kinds = std::array<std::int32_t, 6>;

  static void Rebuild();
  static void Schedule(const std::vector<HexCell>& cells);
  // Re-evaluates the cells around the active tiles of the list and the anchor cells.
  static void ScheduleForTiles(const std::vector<engine::Ref<HexTile>>& tiles, const std::vector<HexCell>& anchorCells);
  static void Invalidate(HexCell cell);
  // Declared for its callers; not defined yet (comes with the index's evaluation).
  static bool FitsAt(const Kinds& kinds, HexCell cell);
  // Completes pending work; returns the cells for the pattern and leaves kinds folded.
  static std::vector<HexCell> CellsForPattern(Kinds& kinds);
  static void FoldKinds(Kinds& kinds);
  static void RefreshAround(HexCell cell);
  static void ClearReady();
  static bool IsReady();

  // The standard side patterns in number order (pattern n at position n - 1).
  static std::vector<SidePattern>& Patterns();
  // The cell list kept for a pattern's standard entry; a request for a pattern that matches no
  // standard one gets a shared empty list.
  static std::vector<HexCell>& StoredCells(const SidePattern& pattern);
  static void Reset();
};

}  // namespace gamecore
