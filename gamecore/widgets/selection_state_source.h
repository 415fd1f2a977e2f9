// A widget's selection state as other visuals read it.
#pragma once

#include "engine/ui/selectable.h"

namespace gamecore {

class SelectionStateSource {
 public:
  virtual ~SelectionStateSource() = default;
  virtual bool IsSelected() = 0;
  virtual bool IsHighlighted() = 0;
  virtual bool IsPressed() = 0;

  // The three answers from an engine selectable's pointer-inside, pointer-down and
  // has-selection state.
  static bool SelectedOf(const engine::ui::Selectable& s) {
    return s.Interactable() && !s.IsPointerDown() && s.HasSelection();
  }
  static bool HighlightedOf(const engine::ui::Selectable& s) {
    return s.Interactable() && !s.IsPointerDown() && !s.HasSelection() && s.IsPointerInside();
  }
  static bool PressedOf(const engine::ui::Selectable& s) {
    return s.IsActiveAndEnabled() && s.Interactable() && s.IsPointerDown();
  }
};

}  // namespace gamecore
