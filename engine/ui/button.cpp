// The button's tint block.
#include "engine/ui/button.h"

namespace engine::ui {

void Button::SetColors(const ColorBlock& colors) {
  if (colors == colors_) return;
  colors_ = colors;
  ++refreshCount_;
}

}  // namespace engine::ui
