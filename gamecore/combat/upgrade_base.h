// UpgradeBase: one of the 58 upgrades a host can own. Stand-in: the id, the prerequisite test
// by the upgrade table's chains and gated kinds, an apply that does nothing, and the localized
// name and description; the upgrades' own classes and effects come with the combat code's work.
#pragma once

#include <cstdint>
#include <string>

namespace gamecore {

class UpgradeHost;

class UpgradeBase {
 public:
  virtual ~UpgradeBase() = default;

  virtual std::int32_t Id() const = 0;
  // Not owned yet and its prerequisite owned (or, for 52 to 58, its unlockable kind unlocked).
  virtual bool CanUnlock(const UpgradeHost& host) const = 0;
  virtual void Apply(UpgradeHost& /*host*/) {}
  virtual std::string GetName() const;
  virtual std::string GetDescription() const;
};

}  // namespace gamecore
