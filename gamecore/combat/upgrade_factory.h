// UpgradeFactory: makes the upgrade of an id and answers the upgrade table's links: the id that
// must be owned first and the unlockable kind a gated id waits for. The table and the upgrade
// classes are in upgrades.cpp.
#pragma once

#include <cstdint>
#include <memory>

#include "gamecore/combat/upgrade_base.h"

namespace gamecore {

class UpgradeFactory {
 public:
  static constexpr std::int32_t kFirstId = UpgradeBase::kFirstId;
  static constexpr std::int32_t kLastId = UpgradeBase::kLastId;
  static constexpr std::int32_t kFirstGated = UpgradeBase::kFirstGatedId;

  // A new upgrade of the id for 1 to 58; none for any other value.
  static std::shared_ptr<UpgradeBase> Create(std::int32_t id);
  // The id that must be owned first; 0 for none (first members of chains, gated ids, ids
  // outside 1 to 58).
  static std::int32_t PrerequisiteOf(std::int32_t id);
  // The unlockable kind a gated id waits for (52 to 3, 53 to 1, 54 to 2, 55 to 4, 56 to 7,
  // 57 to 5, 58 to 6); 0 for every other id.
  static std::int32_t GatedKindOf(std::int32_t id);
};

}  // namespace gamecore
