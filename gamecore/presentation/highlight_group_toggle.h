// HighlightGroupToggle: shows and hides a group of highlight objects and the visual variants
// of one board object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"

namespace gamecore {

class HighlightGroupToggle : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> HighlightObjects;
  engine::Ref<BoardObject> VariantOwner;  // may be none

  // Both are idempotent; a missing entry of HighlightObjects raises the null-reference
  // error with the entries before it already changed.
  void Show();
  void Hide();
};

}  // namespace gamecore
