// The 58 upgrades: one class per id over one table of prerequisites, gated kinds, description
// numbers and apply forms, and the factory.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/upgrade_base.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {
namespace {

enum class ApplyForm { None, Damage, Range, Rate, Scale, EdgeRefresh, MarkerRadius };

struct UpgradeRow {
  std::int32_t prerequisite;  // 0: none
  std::int32_t gatedKind;     // the unlockable kind of a gated upgrade; 0 otherwise
  std::int32_t number;        // formatted into the description; 0: the plain text
  ApplyForm form;
};

constexpr float kApplyFactor = 1.1f;
constexpr float kScaleFactor = 1.5f;

// Index id - 1.
constexpr std::array<UpgradeRow, 58> kRows{{
    {0, 0, 0, ApplyForm::None},            // 1 bouncing shots set creatures burning
    {0, 0, 0, ApplyForm::None},            // 2 three contacts
    {2, 0, 0, ApplyForm::None},            // 3 four contacts
    {3, 0, 0, ApplyForm::None},            // 4 five contacts
    {0, 0, 10, ApplyForm::None},           // 5 critical 10 %
    {5, 0, 10, ApplyForm::None},           // 6 critical 20 %
    {6, 0, 10, ApplyForm::None},           // 7 critical 30 %
    {0, 0, 50, ApplyForm::None},           // 8 growing contact factor
    {0, 0, 50, ApplyForm::None},           // 9 slow factor 0.625
    {9, 0, 50, ApplyForm::None},           // 10 slow factor 0.5
    {10, 0, 50, ApplyForm::None},          // 11 slow factor 0.375
    {0, 0, 50, ApplyForm::None},           // 12 slow 7.5 s
    {12, 0, 50, ApplyForm::None},          // 13 slow 10 s
    {13, 0, 50, ApplyForm::None},          // 14 slow 12.5 s
    {0, 0, 0, ApplyForm::None},            // 15 slow stops regeneration
    {0, 0, 50, ApplyForm::None},           // 16 corrosion
    {16, 0, 50, ApplyForm::None},          // 17
    {17, 0, 50, ApplyForm::None},          // 18
    {0, 0, 0, ApplyForm::None},            // 19 damage zones
    {0, 0, 100, ApplyForm::None},          // 20 corrosion damage
    {0, 0, 50, ApplyForm::None},           // 21 splash radius
    {21, 0, 50, ApplyForm::None},          // 22
    {22, 0, 50, ApplyForm::None},          // 23
    {0, 0, 0, ApplyForm::None},            // 24 splash against spawners
    {0, 0, 0, ApplyForm::None},            // 25 splash repeats
    {0, 0, 50, ApplyForm::None},           // 26 shield factor 1.5
    {26, 0, 50, ApplyForm::None},          // 27 shield factor 2
    {27, 0, 50, ApplyForm::None},          // 28 shield factor 2.5
    {0, 0, 0, ApplyForm::None},            // 29 shield breaks burn around
    {0, 0, 20, ApplyForm::None},           // 30 shield aura
    {0, 0, 50, ApplyForm::Scale},          // 31
    {31, 0, 50, ApplyForm::Scale},         // 32
    {32, 0, 50, ApplyForm::Scale},         // 33
    {0, 0, 1, ApplyForm::MarkerRadius},    // 34
    {0, 0, 0, ApplyForm::None},            // 35 double against hidden
    {0, 0, 25, ApplyForm::EdgeRefresh},    // 36
    {36, 0, 25, ApplyForm::EdgeRefresh},   // 37
    {37, 0, 25, ApplyForm::EdgeRefresh},   // 38
    {0, 0, 0, ApplyForm::None},            // 39 not disabled by growth
    {0, 0, 1, ApplyForm::None},            // 40 growing damage + 1
    {40, 0, 1, ApplyForm::None},           // 41
    {41, 0, 1, ApplyForm::None},           // 42
    {0, 0, 10, ApplyForm::Damage},         // 43
    {43, 0, 10, ApplyForm::Damage},        // 44
    {44, 0, 10, ApplyForm::Damage},        // 45
    {0, 0, 10, ApplyForm::Range},          // 46
    {46, 0, 10, ApplyForm::Range},         // 47
    {47, 0, 10, ApplyForm::Range},         // 48
    {0, 0, 10, ApplyForm::Rate},           // 49
    {49, 0, 10, ApplyForm::Rate},          // 50
    {50, 0, 10, ApplyForm::Rate},          // 51
    {0, 3, 0, ApplyForm::None},            // 52 bouncing
    {0, 1, 0, ApplyForm::None},            // 53 slowing
    {0, 2, 0, ApplyForm::None},            // 54 corroding
    {0, 4, 0, ApplyForm::None},            // 55 crowds
    {0, 7, 0, ApplyForm::None},            // 56 shield breaker
    {0, 5, 0, ApplyForm::None},            // 57 growing damage
    {0, 6, 0, ApplyForm::None},            // 58 flagged (never held)
}};

const UpgradeRow& RowOf(std::int32_t id) { return kRows[static_cast<std::size_t>(id - 1)]; }

template <std::int32_t N>
class Upgrade final : public UpgradeBase {
 public:
  std::int32_t Id() const override { return N; }

  bool CanUnlock(const UpgradeHost& host) const override {
    if (host.HasUpgrade(N)) return false;
    const UpgradeRow& row = RowOf(N);
    if (row.gatedKind != 0) return UnlockTracker::IsUnlocked(row.gatedKind);
    return row.prerequisite == 0 || host.HasUpgrade(row.prerequisite);
  }

  void Apply(UpgradeHost& host) override {
    AttackerBase* attacker = host.GetAttacker();
    switch (RowOf(N).form) {
      case ApplyForm::None:
        break;
      case ApplyForm::Damage:
        if (attacker != nullptr) attacker->MultiplyDamage(kApplyFactor);
        break;
      case ApplyForm::Range:
        if (attacker != nullptr) attacker->MultiplyRange(kApplyFactor);
        break;
      case ApplyForm::Rate:
        if (attacker != nullptr) {
          attacker->rate = attacker->rate * kApplyFactor;
          attacker->interval = 1.0f / attacker->rate;
        }
        break;
      case ApplyForm::Scale:
        host.ScaleBy(kScaleFactor);
        break;
      case ApplyForm::EdgeRefresh:
        if (HexTile* tile = UpgradeHost::TileOf(host)) PlacementController::RefreshTileEdges(tile, false);
        break;
      case ApplyForm::MarkerRadius:
        RaiseMarkerRadius();
        break;
    }
  }

  std::string GetDescription() const override {
    const std::string text = UpgradeBase::GetDescription();
    const std::int32_t number = RowOf(N).number;
    if (number == 0) return text;
    try {
      return fmt::format(fmt::runtime(text), number);
    } catch (const fmt::format_error&) {
      return text;
    }
  }

 private:
  // Upgrade 34: the shared clearing radius + 1, then the markers around every registered tile
  // cleared again. Held and unjoined tiles are skipped, not an end of the walk, as the board's
  // reveal does.
  static void RaiseMarkerRadius() {
    HexTile::SetClearRadius(HexTile::ClearRadius() + 1);
    const HexGridRegistry::TileListView view = HexGridRegistry::GetTiles();
    const std::vector<engine::Ref<HexTile>> tiles(view.begin(), view.end());
    for (const engine::Ref<HexTile>& ref : tiles) {
      HexTile* tile = ref.Get();
      if (tile == nullptr || !tile->IsActive()) continue;
      tile->ClearMarkersAround();
    }
  }
};

template <std::int32_t... Ids>
std::shared_ptr<UpgradeBase> Make(std::int32_t id, std::integer_sequence<std::int32_t, Ids...>) {
  std::shared_ptr<UpgradeBase> made;
  ((id == Ids + 1 ? (made = std::make_shared<Upgrade<Ids + 1>>(), true) : false) || ...);
  return made;
}

}  // namespace

std::string UpgradeBase::NameKey(std::int32_t id) { return "upgrade." + std::to_string(id) + ".name"; }
std::string UpgradeBase::DescriptionKey(std::int32_t id) { return "upgrade." + std::to_string(id) + ".description"; }
std::string UpgradeBase::GetName() const { return Localization::Get(NameKey(Id())); }
std::string UpgradeBase::GetDescription() const { return Localization::Get(DescriptionKey(Id())); }

std::shared_ptr<UpgradeBase> UpgradeFactory::Create(std::int32_t id) {
  if (id < kFirstId || id > kLastId) return nullptr;
  return Make(id, std::make_integer_sequence<std::int32_t, kLastId>{});
}

std::int32_t UpgradeFactory::PrerequisiteOf(std::int32_t id) {
  return id >= kFirstId && id <= kLastId ? RowOf(id).prerequisite : 0;
}

std::int32_t UpgradeFactory::GatedKindOf(std::int32_t id) {
  return id >= kFirstId && id <= kLastId ? RowOf(id).gatedKind : 0;
}

}  // namespace gamecore
