// EditorValueButton: a category tab of the editor's palette. Stand-in: its label, selected-state
// object and value; a click selects its category on the editor.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/editor/level_editor_controller.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class EditorValueButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::GameObject> selectedState;
  std::int32_t value = 0;
  void OnClick() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SelectCategory(value);
  }
};

}  // namespace gamecore
