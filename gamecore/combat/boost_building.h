// BoostBuilding: the building on kind-6 building tiles. Stand-in: the saved fields and
// Activate, and the shared attack multiplier; the live list, the bonus formula and the fired visuals come with the combat code's
// own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class BoostBuilding : public engine::Component {
 public:
  std::int32_t level = 0;
  std::int32_t bonusPercent = 0;
  bool fired = false;
  std::int32_t pieceIndex = 0;  // the building piece the tile was built from
  std::int32_t link = 0;  // the id of the tile the link names; 0 = none (as the tile record stores it)
  void Activate() { fired = true; }

  // The buildings' shared attack multiplier: 1.0 after a level reset; a session snapshot keeps
  // it and a restore sets it back.
  static float& AttackMultiplier() {
    static float multiplier = 1.0f;
    return multiplier;
  }
  static void ResetGlobalMultiplier() { AttackMultiplier() = 1.0f; }
};

}  // namespace gamecore
