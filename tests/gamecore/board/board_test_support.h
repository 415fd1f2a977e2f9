// Helpers for board tests: tiles, board objects and markers on a fresh runtime.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore::testing {

// A tile on its own object, registered at cell (it is enabled after its cell is set).
inline HexTile* MakeTile(HexCell cell, const std::string& name = "Tile") {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetActive(false);
  HexTile* tile = object->AddComponent<HexTile>();
  tile->SetCell(cell);
  object->SetActive(true);
  return tile;
}

inline BoardObject* MakeBoardObject(int kind = 0, const std::string& name = "Object") {
  engine::GameObject* object = engine::GameObject::Create(name);
  BoardObject* board = object->AddComponent<BoardObject>();
  board->kind = kind;
  return board;
}

}  // namespace gamecore::testing
