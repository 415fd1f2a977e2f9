// SpawnerPerk: a spawner effect of its count, or its count added to an existing one. Count:
// tier + 1.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class SpawnerPerk : public PerkBase {
 public:
  std::int32_t GetCount() const { return Boost(GetTier() + 1); }
  PerkKind Kind() const override { return PerkKind::Spawner; }
  void ApplyTo(Creature& creature) override;
  std::int32_t DescriptionNumber() const override { return GetCount(); }
};

}  // namespace gamecore
