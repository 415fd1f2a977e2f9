// HighlightGroupToggle: shows and hides a board object's or tile's highlight objects as a
// group. Stand-in: its objects and one extra object; the variant owner comes with the
// presentation's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class HighlightGroupToggle : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  engine::Ref<engine::GameObject> extraObject;

  void Show();
  void Hide();
};

}  // namespace gamecore
