// TilePowerKind14: the mystery power. When it fires it shows its ready visuals again, draws
// XorShiftRandom::Range(16) + 1 until the kind is neither 12 nor 14 and the level allows it,
// adds that kind's power to its object (enabled at once, unfired, first hearing the next
// placement) and destroys itself at the end of the frame. Its start step is empty.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "gamecore/combat/tile_power_base.h"

namespace gamecore {

class TilePowerKind14 : public TilePowerBase {
 public:
  int GetKind() const override { return kMysteryKind; }
  void Activate() override;
  bool IsFavourable() const override { return false; }

  // Adds the power class of the kind (1 to 16) to the object; any other kind adds nothing.
  static TilePowerBase* AddPowerComponent(engine::GameObject& object, int kind);

 protected:
  void RefreshMarkerVisibility() override {}
};

}  // namespace gamecore
