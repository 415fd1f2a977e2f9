// BoardObjectF: switches on when a tile is placed on it.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectF : public BoardObject {
 public:
  engine::Ref<engine::GameObject> onChild;
  engine::Ref<engine::GameObject> spareChild;  // prefab data, not used

  void OnTilePlaced(HexTile* tile) override {
    BoardObject::OnTilePlaced(tile);
    if (engine::GameObject* on = onChild.Get()) on->SetActive(true);
  }
};

}  // namespace gamecore
