// Tile prefab checks: edge count, side table shapes, and eligible entries for the draws.
#include "gamecore/board/tile_prefab_check.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"

namespace gamecore {
namespace {

constexpr std::size_t kSides = 6;

bool HasEntry(const std::vector<VisualVariant>& row, bool special) {
  for (const auto& entry : row) {
    if (entry.special == special) return true;
  }
  return false;
}

// Six rows, none empty, all as long as row 0 (a draw over row 0 indexes every side's row).
void CheckShape(const SideVariantTable& table, const char* name, std::vector<std::string>& problems) {
  if (table.size() != kSides) {
    problems.push_back(std::string(name) + " has " + std::to_string(table.size()) + " rows, not 6");
    return;
  }
  if (table[0].empty()) {
    problems.push_back(std::string(name) + " row 0 is empty");
    return;
  }
  for (std::size_t side = 1; side < kSides; ++side) {
    if (table[side].size() != table[0].size()) {
      problems.push_back(std::string(name) + " row " + std::to_string(side) + " has " + std::to_string(table[side].size()) +
                         " entries, row 0 has " + std::to_string(table[0].size()));
    }
  }
}

// The redrawn side tables: row 0 must offer each special flag the tile's pool can make the
// tile take, and every row must agree with row 0 on which entries are special, so an index
// drawn on row 0 means the same on every side.
void CheckRedrawnTable(const SideVariantTable& table, const std::vector<VisualVariant>& pool, const char* name,
                       std::vector<std::string>& problems) {
  if (table.size() != kSides || table[0].empty()) return;  // already reported by the shape check
  if (!HasEntry(table[0], false)) problems.push_back(std::string(name) + " row 0 has no plain entry");
  if (HasEntry(pool, true) && !HasEntry(table[0], true)) {
    problems.push_back(std::string(name) + " row 0 has no special entry, but the tile variant pool has one");
  }
  for (std::size_t side = 1; side < kSides; ++side) {
    if (table[side].size() != table[0].size()) continue;
    for (std::size_t i = 0; i < table[0].size(); ++i) {
      if (table[side][i].special != table[0][i].special) {
        problems.push_back(std::string(name) + " row " + std::to_string(side) + " entry " + std::to_string(i) +
                           " differs from row 0 in its special flag");
      }
    }
  }
}

void CheckPool(const std::vector<VisualVariant>& pool, const char* name, std::vector<std::string>& problems) {
  if (pool.empty()) {
    problems.push_back(std::string(name) + " is empty");
  } else if (!HasEntry(pool, false)) {
    problems.push_back(std::string(name) + " has no plain entry");
  }
}

}  // namespace

std::vector<std::string> TilePrefabProblems(const HexTile& tile) {
  std::vector<std::string> problems;
  const auto edgeCount = tile.GetGameObject().GetComponentsInChildren<TileEdge>(true).size();
  if (edgeCount != kSides) problems.push_back("the tile has " + std::to_string(edgeCount) + " edges, not 6");
  CheckShape(tile.kind4SideBase, "kind4SideBase", problems);
  CheckShape(tile.kind4SideVariants, "kind4SideVariants", problems);
  CheckShape(tile.kind5SideBase, "kind5SideBase", problems);
  CheckShape(tile.kind5SideVariants, "kind5SideVariants", problems);
  CheckShape(tile.kind3SideVariants, "kind3SideVariants", problems);
  CheckShape(tile.kind6SideVariantsFor4, "kind6SideVariantsFor4", problems);
  CheckShape(tile.kind6SideVariantsFor5, "kind6SideVariantsFor5", problems);
  CheckShape(tile.kind2SideVariants, "kind2SideVariants", problems);
  CheckPool(tile.kind4TileVariants, "kind4TileVariants", problems);
  CheckPool(tile.kind5TileVariants, "kind5TileVariants", problems);
  CheckRedrawnTable(tile.kind4SideVariants, tile.kind4TileVariants, "kind4SideVariants", problems);
  CheckRedrawnTable(tile.kind5SideVariants, tile.kind5TileVariants, "kind5SideVariants", problems);
  return problems;
}

void CheckTilePrefab(const HexTile& tile, const std::string& prefabName) {
  const auto problems = TilePrefabProblems(tile);
  if (problems.empty()) return;
  std::string message = "Tile prefab '" + prefabName + "' is invalid: ";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (i > 0) message += "; ";
    message += problems[i];
  }
  throw std::invalid_argument(message);
}

}  // namespace gamecore
