// The sixteen power tiles: kind-8 tiles that carry one power kind each, with the visuals every
// power shows (ready and fired objects, the hover target of its popup, the group a cell marker
// hides). The map manager finds them by the kind their power reports.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace gamecore {
class MapManager;
}

namespace content {

// A power tile is registered as "Tiles/Power/<kind name>".
inline constexpr const char* kPowerTilePrefix = "Tiles/Power/";
inline constexpr int kPowerKindCount = 16;

// The prefab name of the power tile of a kind 1 to 16.
std::string PowerTilePrefab(int kind);

// Gives a tile root the power visuals: a ready object, a fired object (hidden), a hover target
// with its collider, and a highlight group holding the ready object.
void AddPowerVisuals(engine::GameObject& root);

void RegisterPowerTilePrefabs();

// Appends the sixteen power tiles to the map manager's tile entries with no weight: they are
// found by their power kind (layout placements, saved tiles) but never drawn for a new cell.
void AddPowerTileEntries(gamecore::MapManager& map);

}  // namespace content
