// UpgradeBase: one of the 58 upgrades an upgrade host can hold. Each id is its own class
// (Upgrade<Id>); the table in upgrades.cpp gives each its prerequisite, its gated unlockable
// kind, the number its description shows and its apply form. Most upgrades do nothing when
// added: the code that asks UpgradeHost::HasUpgrade carries their effect. UpgradeFactory
// (upgrade_factory.h) makes the upgrade of an id. Upgrades hold no state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gamecore {

class UpgradeHost;

class UpgradeBase {
 public:
  static constexpr std::int32_t kFirstId = 1;
  static constexpr std::int32_t kLastId = 58;
  static constexpr std::int32_t kFirstGatedId = 52;

  virtual ~UpgradeBase() = default;
  virtual std::int32_t Id() const = 0;
  // Whether the host may take this upgrade.
  virtual bool CanUnlock(const UpgradeHost& host) const = 0;
  // What the upgrade does at once when it is added.
  virtual void Apply(UpgradeHost& host) = 0;
  virtual std::string GetName() const;
  virtual std::string GetDescription() const;

  // The localisation keys of an id's name and description.
  static std::string NameKey(std::int32_t id);
  static std::string DescriptionKey(std::int32_t id);
  static bool IsGated(std::int32_t id) { return id >= kFirstGatedId && id <= kLastId; }
};

}  // namespace gamecore
