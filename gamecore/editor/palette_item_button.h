// PaletteItemButton: one item of the editor's palette. Stand-in: its item id and selection
// marker; a click selects its item on the editor.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/editor/level_editor_controller.h"

namespace gamecore {

class PaletteItemButton : public engine::Component {
 public:
  std::int32_t itemId = 0;
  engine::Ref<engine::GameObject> selectionMarker;
  void OnClick() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SelectItem(itemId);
  }
};

}  // namespace gamecore
