// The checks a tile prefab's data must pass before any tile is made from it: six edges, and
// decoration tables the variant draws can always finish on (the draws repeat until an
// eligible entry comes up, so a table without one would never end them).
#pragma once

#include <string>
#include <vector>

namespace gamecore {

class HexTile;

// Every problem of the tile's prefab data, in a fixed order; empty when the data is valid.
std::vector<std::string> TilePrefabProblems(const HexTile& tile);

// Throws std::invalid_argument naming the prefab and every problem.
void CheckTilePrefab(const HexTile& tile, const std::string& prefabName);

}  // namespace gamecore
