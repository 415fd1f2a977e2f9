// Attacker: the standard attacker of a building, with its seven trait flags. Stand-in: the
// trait flags that the unlockables switch on; the targeting priorities, shots and hits that
// read them come with the combat code's own work.
#pragma once

#include <array>
#include <cstdint>

#include "gamecore/combat/attacker_base.h"

namespace gamecore {

// The trait flags of an Attacker, numbered in field order.
enum class AttackerTrait : std::int32_t {
  Slowing = 1,
  Corroding = 2,
  PreferCrowds = 3,
  Bouncing = 4,
  ShieldBreaker = 5,
  GrowingDamage = 6,
  PreferFlagged = 7
};

class Attacker : public AttackerBase {
 public:
  bool HasTrait(AttackerTrait trait) const { return traits_[Index(trait)]; }
  void SetTraitFlag(AttackerTrait trait, bool on) { traits_[Index(trait)] = on; }

 private:
  static std::size_t Index(AttackerTrait trait) { return static_cast<std::size_t>(trait) - 1; }
  std::array<bool, 7> traits_{};
};

}  // namespace gamecore
