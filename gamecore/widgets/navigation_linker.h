// Explicit up/down navigation through a vertical list of selectables, wrapping at both ends
// and skipping the inactive and non-interactable ones.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class NavigationLinker : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Selectable>> Selectables;

  // Links every usable element to its usable neighbours; returns the list's length.
  static std::int32_t LinkVertical(const std::vector<engine::Ref<engine::ui::Selectable>>& list);
  void Relink() { LinkVertical(Selectables); }

 protected:
  void Start() override { Relink(); }
};

}  // namespace gamecore
