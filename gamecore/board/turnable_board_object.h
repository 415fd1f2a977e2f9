// TurnableBoardObject: a board object the level editor may turn in place; nothing of its own.
#pragma once

#include "gamecore/board/board_object.h"

namespace gamecore {

class TurnableBoardObject : public BoardObject {};

}  // namespace gamecore
