// AchievementGridPanel: the achievements page's grid. Stand-in: the build and navigation steps
// the title menu runs; the grid comes with the achievements page's own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class AchievementGridPanel : public engine::Component {
 public:
  void Build() {}
  void HandleNavigation() {}
};

}  // namespace gamecore
