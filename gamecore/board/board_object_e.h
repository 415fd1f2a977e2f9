// BoardObjectE: unlocks an achievement when a tile is placed next to it.
#pragma once

#include <cstdint>

#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectE : public BoardObject {
 public:
  static constexpr std::int32_t kNeighbourAchievement = 16;

  void OnTilePlaced(HexTile* tile) override;
};

}  // namespace gamecore
