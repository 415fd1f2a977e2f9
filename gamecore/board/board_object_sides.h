// The joint markers that A and B objects show toward their neighbours: an open or a joined
// marker per side, in HexDirection order. Shared by both classes; each joins only its own class.
#pragma once

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/hex_grid_registry.h"

namespace gamecore {

using SideMarkers = std::array<engine::Ref<engine::GameObject>, kHexDirectionCount>;

namespace board_object_sides {

inline void SetSide(const SideMarkers& markers, int side, bool active) {
  if (engine::GameObject* marker = markers[static_cast<std::size_t>(side)].Get()) marker->SetActive(active);
}

// The index of cell among the neighbours of around; -1 when it is none of them.
inline int SideToward(HexCell around, HexCell cell) {
  const auto neighbours = around.Neighbours();
  for (int i = 0; i < kHexDirectionCount; ++i) {
    if (neighbours[static_cast<std::size_t>(i)] == cell) return i;
  }
  return -1;
}

inline HexCell CellOf(const BoardObject& object) {
  return HexGridRegistry::WorldToCellPacked(object.GetTransform().Position());
}

// A live kind-3 object on the cell, or null.
inline BoardObject* JoiningObjectAt(HexCell cell) {
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  return object != nullptr && object->kind == ToInt(BoardObjectKind::Wall) ? object : nullptr;
}

// Every side joined toward a kind-3 neighbour; a neighbour of the same class is joined back.
template <class T>
void RefreshNeighbourMarkers(T& self) {
  const HexCell cell = CellOf(self);
  const auto neighbours = cell.Neighbours();
  for (int i = 0; i < kHexDirectionCount; ++i) {
    BoardObject* neighbour = JoiningObjectAt(neighbours[static_cast<std::size_t>(i)]);
    const bool joined = neighbour != nullptr;
    SetSide(self.openSides, i, !joined);
    SetSide(self.joinedSides, i, joined);
    if (T* same = dynamic_cast<T*>(neighbour); same != nullptr && same != &self) {
      const int j = SideToward(neighbours[static_cast<std::size_t>(i)], cell);
      if (j < 0) continue;
      SetSide(same->openSides, j, false);
      SetSide(same->joinedSides, j, true);
    }
  }
}

// Reopens the side that each kind-3 neighbour of the same class shows toward self.
template <class T>
void RefreshNearbyObjects(T& self) {
  const HexCell cell = CellOf(self);
  for (const HexCell around : cell.Neighbours()) {
    T* same = dynamic_cast<T*>(JoiningObjectAt(around));
    if (same == nullptr || same == &self) continue;
    const int j = SideToward(around, cell);
    if (j < 0) continue;
    SetSide(same->openSides, j, true);
    SetSide(same->joinedSides, j, false);
  }
}

}  // namespace board_object_sides
}  // namespace gamecore
