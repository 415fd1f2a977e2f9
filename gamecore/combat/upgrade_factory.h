// UpgradeFactory: makes the upgrade of an id. Stand-in: one table-driven upgrade class for
// every id (prerequisites of the upgrade table, the gated kinds of 52 to 58); the upgrades' own
// classes come with the combat code's work.
#pragma once

#include <cstdint>
#include <memory>

#include "gamecore/combat/upgrade_base.h"

namespace gamecore {

class UpgradeFactory {
 public:
  static constexpr std::int32_t kFirstId = 1;
  static constexpr std::int32_t kLastId = 58;
  static constexpr std::int32_t kFirstGated = 52;

  // A new upgrade of id 1 to 58; none otherwise.
  static std::shared_ptr<UpgradeBase> Create(std::int32_t id);
  // The id that must be owned first; 0 for none (the gated ids have none).
  static std::int32_t PrerequisiteOf(std::int32_t id);
  // The unlockable kind a gated id waits for (52 to 3, 53 to 1, 54 to 2, 55 to 4, 56 to 7,
  // 57 to 5, 58 to 6); 0 for every other id.
  static std::int32_t GatedKindOf(std::int32_t id);
};

}  // namespace gamecore
