// PerkBase: a perk component on a tile. Stand-in: its use count, boosted flag and star display,
// and the tier refresh hook; the perk effects and tiers come with the combat code's own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "gamecore/combat/perk_tier_stars.h"

namespace gamecore {

class PerkBase : public engine::Component {
 public:
  std::int32_t useCount = 0;
  bool boosted = false;  // the perk's value counts 1.5 times
  engine::Ref<PerkTierStars> stars;
  // Raised when the perk reaches a higher tier.
  engine::Event<> TierRaised;

  // Recomputes the tier from the use count and shows the stars.
  virtual void RefreshTier() {}
};

}  // namespace gamecore
