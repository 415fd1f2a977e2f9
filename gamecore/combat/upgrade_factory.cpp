// UpgradeFactory: the table-driven upgrades and their names.
#include "gamecore/combat/upgrade_factory.h"

#include <array>

#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/foundation/localization.h"

namespace gamecore {
namespace {

// Answers upgrade questions from the id alone: the text keys are built from it, and two lookups
// give its prerequisite and its gated kind, with 0 meaning none. An upgrade the host already holds
// is refused. A gated one then depends only on the unlock tracker, and any other on the host
// holding its prerequisite.
class TableUpgrade : public UpgradeBase {
 public:
  explicit TableUpgrade(std::int32_t id) : id_(id) {}
  std::int32_t Id() const override { return id_; }
  bool CanUnlock(const UpgradeHost& host) const override {
    if (host.HasUpgrade(id_)) return false;
    if (const std::int32_t kind = UpgradeFactory::GatedKindOf(id_); kind != 0) return UnlockTracker::IsUnlocked(kind);
    const std::int32_t prerequisite = UpgradeFactory::PrerequisiteOf(id_);
    return prerequisite == 0 || host.HasUpgrade(prerequisite);
  }

 private:
  std::int32_t id_;
};

}  // namespace

std::string UpgradeBase::GetName() const { return Localization::Get("upgrade." + std::to_string(Id()) + ".name"); }
std::string UpgradeBase::GetDescription() const {
  return Localization::Get("upgrade." + std::to_string(Id()) + ".description");
}

// Chains are three ids long, so starts must lie at least three apart. Id 7 falls in the chain from
// 5 and needs 6; id 8 is in no chain and gives 0.
std::int32_t UpgradeFactory::PrerequisiteOf(std::int32_t id) {
  // The chains: each member after the first needs the one before it.
  static constexpr std::array<std::int32_t, 13> kChainStarts = {2, 5, 9, 12, 16, 21, 26, 31, 36, 40, 43, 46, 49};
  for (const std::int32_t first : kChainStarts) {
    if (id > first && id < first + 3) return id - 1;
  }
  return 0;
}

// The table is indexed by distance from the first gated id, so its length must match the gated
// range.
std::int32_t UpgradeFactory::GatedKindOf(std::int32_t id) {
  static constexpr std::array<std::int32_t, 7> kKinds = {3, 1, 2, 4, 7, 5, 6};
  return id >= kFirstGated && id <= kLastId ? kKinds[static_cast<std::size_t>(id - kFirstGated)] : 0;
}

std::shared_ptr<UpgradeBase> UpgradeFactory::Create(std::int32_t id) {
  if (id < kFirstId || id > kLastId) return nullptr;
  return std::make_shared<TableUpgrade>(id);
}

}  // namespace gamecore
