// PlacementFitIndex: where on the board a tile with given six side kinds fits. For each of the
// 14 standard side patterns it keeps the empty cells next to placed tiles where a tile with
// that pattern fits in some rotation. The lists are filled by a parallel job on the engine's
// worker threads, scheduled after a level's board is built and after each placement for the
// cells around the changed tiles; readers complete the job before they read.
//
// Threads: everything here is main-thread work except the job's steps. The job
// reads the board (registry tiles and objects, the tiles' active flags, kinds, edges, edge
// rotations and connector groups, the map box, the held tile), so every main-thread write of
// those first calls CompletePending, which runs the outstanding job to its end. The job runs
// in steps: a rebuild's scan of the registry's tiles, the set-up of the area, the read of the
// cells around it into a table (a rebuild's scanned cells indexed alongside), the evaluation (each batch a run of the given cells with the
// ring cells it reaches first), and the recording of the answers into the pattern lists, in
// the area's order, and into the processed cells (their bitmap set atomically).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/events/event.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/side_pattern.h"

namespace gamecore {

class HexTile;

class PlacementFitIndex {
 public:
  using Kinds = std::array<std::int32_t, 6>;

  // resultsReady: raised when cell lists were (re)computed or a computation was started.
  static engine::Event<>& ResultsReady();

  // Level start and board reload: every standard pattern gets a new empty list and the cells
  // around every active registered tile are scheduled.
  static void Rebuild();
  // Schedules the evaluation around the active tiles of the set (their cells joined to cells).
  static void ScheduleForTiles(const std::vector<engine::Ref<HexTile>>& tiles, std::vector<HexCell> cells);
  // Schedules the evaluation of the cells and the ring around them; raises ResultsReady at once.
  static void Schedule(const std::vector<HexCell>& cells);
  // Forgets what is known about one cell.
  static void Invalidate(HexCell cell);
  // Evaluates one cell against every pattern (main thread; the job does the same per cell).
  static void EvaluateCell(HexCell cell);
  // The fit test of one pattern on one cell (main thread).
  static bool FitsAt(const Kinds& kinds, HexCell cell);
  // Folds kinds in place, completes pending work and returns a copy of the pattern's cells
  // (a kept reference would race the next job). A pattern that is no standard one gets the
  // shared empty list and one warning per pattern.
  static std::vector<HexCell> CellsForPattern(Kinds& kinds);
  // Kinds 0, 4, 5, 6, 7 and 8 become 2; 1, 2 and 3 stay.
  static void FoldKinds(Kinds& kinds);
  // Synchronous re-evaluation of a cell and its six neighbours, then ResultsReady.
  static void RefreshAround(HexCell cell);
  static void ClearReady();
  static bool IsReady();

  // Runs the outstanding job to its end and releases its cell array. Raises nothing (it may
  // run inside a registry write); the next CellsForPattern raises ResultsReady for it. Call
  // before any main-thread write of what the evaluation reads, before any lock is taken.
  static void CompletePending();

  // The standard side patterns in number order (pattern n at position n - 1), built at first
  // use. Completes pending work, since the reference allows changes.
  static std::vector<SidePattern>& Patterns();
  // The cell list kept for a pattern's standard entry (the same entry for every rotation); a
  // pattern that matches no standard one gets a shared empty list.
  static std::vector<HexCell>& StoredCells(const SidePattern& pattern);
  static void Reset();
};

}  // namespace gamecore
