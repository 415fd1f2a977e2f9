// BoardObjectInfoPopup: the info popup of a hovered board object: its group's name, its kind and
// the kind's description, with the kind's help page published while it is up.
#pragma once

#include <cstdint>

#include "engine/ui/graphic.h"
#include "gamecore/board/board_object.h"
#include "gamecore/hud/help_context_marker.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class BoardObjectInfoPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<HelpContextMarker> helpMarker;  // help page published while the popup is up
  engine::Ref<BoardObject> target;           // the object shown

  // The help page of a board-object kind; 0 for a kind without one.
  static std::int32_t HelpPageOf(std::int32_t kind);

  void Show(BoardObject* object);
  void Refresh() override;
};

}  // namespace gamecore
