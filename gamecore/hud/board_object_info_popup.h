// BoardObjectInfoPopup: the HUD's popup of a hovered board object. Stand-in: the object it
// shows and becoming the current info popup; its help page and texts come with the
// interface's own work.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class BoardObjectInfoPopup : public InfoPopup {
 public:
  engine::Ref<BoardObject> target;  // the object shown

  // Shows the popup of the object and makes it the current info popup.
  void Show(BoardObject* object) {
    target = object;
    GetGameObject().SetActive(true);
    InfoPopup::SetCurrent(this);
  }
};

}  // namespace gamecore
