// PerkBase: a perk component on a tile. Stand-in: its use count, boosted flag and star display,
// the tier refresh hook, its use and tier events, its icon and its texts; the perk effects and
// tiers come with the combat code's own work.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/sprite.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/foundation/localization.h"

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

  engine::Event<> usedEvent;  // raised after each use
  engine::Ref<engine::ui::Sprite> icon;
  virtual std::string GetName() const { return Localization::Get("perk.name"); }
  virtual std::string GetDescription() const { return Localization::Get("perk.text"); }
  virtual std::string GetValueText() const { return std::string(); }
};

}  // namespace gamecore
