// EditorListRow: the toggle every inspector of the level editor shows for the target's overhead
// attachment: attachment B on a live tile, otherwise the board object's hover visual (its
// indicator).
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class EditorListRow : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::Text>, 2> labels{};
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;

  // Stores both; the toggle shows the target's flag (with notification, so its handler runs
  // when the shown state changes).
  void Setup(HexTile* forTile, BoardObject* forObject);
  // Bound to the toggle.
  void OnToggled();
  void RefreshTexts();

 protected:
  void Start() override { RefreshTexts(); }
  void OnEnable() override { RefreshTexts(); }
};

}  // namespace gamecore
