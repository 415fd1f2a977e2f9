// FlagPerk: a flag effect for a creature that has none. No value; a plain description.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class FlagPerk : public PerkBase {
 public:
  PerkKind Kind() const override { return PerkKind::Flag; }
  void ApplyTo(Creature& creature) override;
  std::string GetDescription() const override;
  std::int32_t DescriptionNumber() const override { return 0; }
};

}  // namespace gamecore
