// The engine slider as a selection-state source; it keeps the d-pad's left and right from the
// navigator, as it moves on them.
#pragma once

#include "engine/ui/slider.h"
#include "gamecore/input/horizontal_input_owner.h"
#include "gamecore/widgets/selection_state_source.h"

namespace gamecore {

class StateSlider : public engine::ui::Slider, public SelectionStateSource, public HorizontalInputOwner {
 public:
  bool IsSelected() override { return SelectedOf(*this); }
  bool IsHighlighted() override { return HighlightedOf(*this); }
  bool IsPressed() override { return PressedOf(*this); }
};

}  // namespace gamecore
