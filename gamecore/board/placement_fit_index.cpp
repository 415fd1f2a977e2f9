// PlacementFitIndex as the board's tiles use it before the index evaluates cells itself: the
// folding, the pattern keys and the stored cell lists. No job runs here; the evaluation comes
// with the index's own work.
#include "gamecore/board/placement_fit_index.h"

#include <map>

#include "gamecore/board/edge_kind.h"

namespace gamecore {
namespace {

struct State {
  std::vector<SidePattern> patterns;
  std::map<int, std::vector<HexCell>> cellsByPattern;  // keyed by pattern hash
  std::vector<HexCell> none;  // the answer for a pattern that is not standard
  bool ready = false;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool SidePattern::Equals(const SidePattern& other) const {
  for (int r = 0; r < 6; ++r) {
    bool equal = true;
    for (int j = 0; j < 6 && equal; ++j) equal = other.kinds[(r + j) % 6] == kinds[j];
    if (equal) return true;
  }
  return false;
}

bool SidePattern::ExactEquals(const SidePattern& other) const { return kinds == other.kinds; }

int SidePattern::GetHashCode() const {
  const auto& patterns = PlacementFitIndex::Patterns();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (patterns[i].Equals(*this)) return static_cast<int>(i);
  }
  return -1;
}

void PlacementFitIndex::FoldKinds(Kinds& kinds) {
  for (auto& kind : kinds) {
    const EdgeKind k = ToEdgeKind(kind);
    if (k != EdgeKind::Connector && k != EdgeKind::Plain && k != EdgeKind::Universal) kind = ToInt(EdgeKind::Plain);
  }
}

std::vector<HexCell> PlacementFitIndex::CellsForPattern(Kinds& kinds) {
  FoldKinds(kinds);
  return StoredCells(SidePattern(kinds));
}

std::vector<SidePattern>& PlacementFitIndex::Patterns() { return S().patterns; }

std::vector<HexCell>& PlacementFitIndex::StoredCells(const SidePattern& pattern) {
  const int hash = pattern.GetHashCode();
  if (hash < 0) {
    S().none.clear();
    return S().none;
  }
  return S().cellsByPattern[hash];
}

void PlacementFitIndex::Rebuild() { S().ready = true; }
void PlacementFitIndex::Schedule(const std::vector<HexCell>& /*cells*/) {}
void PlacementFitIndex::ScheduleForTiles(const std::vector<engine::Ref<HexTile>>& /*tiles*/,
                                         const std::vector<HexCell>& /*anchorCells*/) {}
void PlacementFitIndex::Invalidate(HexCell /*cell*/) {}
void PlacementFitIndex::RefreshAround(HexCell /*cell*/) {}
void PlacementFitIndex::ClearReady() { S().ready = false; }
bool PlacementFitIndex::IsReady() { return S().ready; }

void PlacementFitIndex::Reset() { S() = State{}; }

}  // namespace gamecore
