// The unlockable kinds: names, the host hand-off and each kind's effect.
#include "gamecore/economy/unlockable.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Each reward takes one of two routes from ApplyToTile. Kinds 8 to 11 change the tile directly
// through the helpers here, which look up its feature or perk. The host kinds hand themselves to
// the tile's UpgradeHost, and their effect sits in ApplyToAttacker, which reaches back to the host
// through the attacker's owner. Names and descriptions are looked up by a key built from the kind,
// such as "unlockable.8.name" for kind 8.
std::string KindKey(std::int32_t kind, const char* suffix) {
  return "unlockable." + std::to_string(kind) + "." + suffix;
}

bool HasLiveBuilding(const HexTile& tile) { return tile.GetComponent<BoostBuilding>() != nullptr; }

// Switches the tile's own feature off; true when there was one.
bool DeactivateFeature(HexTile& tile) {
  TileFeature* feature = tile.GetComponent<TileFeature>();
  if (feature == nullptr) return false;
  feature->Deactivate();
  return true;
}

// The perk and the stars are looked up separately, so a tile with just one of them still loses it.
// The whole object that carries the component is destroyed.
void DestroyPerk(HexTile& tile) {
  engine::Runtime& runtime = engine::Runtime::Current();
  if (auto* perk = tile.GetGameObject().GetComponentInChildren<PerkBase>(true)) runtime.Destroy(&perk->GetGameObject());
  if (auto* stars = tile.GetGameObject().GetComponentInChildren<PerkTierStars>(true)) {
    runtime.Destroy(&stars->GetGameObject());
  }
}

}  // namespace

std::string UnlockableBase::GetName() const { return Localization::Get(KindKey(Id(), "name")); }
std::string UnlockableBase::GetDescription() const { return Localization::Get(KindKey(Id(), "description")); }

// A tile without an upgrade host takes the reward without any effect.
void HostUnlockable::ApplyToTile(HexTile& tile) {
  if (auto* host = tile.GetGameObject().GetComponentInChildren<UpgradeHost>(true)) host->ApplyUnlockable(*this);
}

void TraitUnlockable::ApplyToAttacker(Attacker* attacker) {
  if (attacker == nullptr) return;
  // The trait number is not always the kind: kind 3 sets trait 4, kind 4 trait 3, kind 5 trait 6
  // and kind 7 trait 5. The trait is set even when the attacker has no owner to receive the
  // upgrade.
  attacker->SetTrait(static_cast<AttackerTrait>(TraitIndex()));
  UpgradeHost* host = attacker->GetOwner();
  // A gated upgrade is held once: the panel may have granted the kind already, and a stored
  // granted list may name it twice.
  if (host != nullptr && !host->HasUpgrade(GatedUpgrade())) host->AddUpgrade(GatedUpgrade());
}

// The trait needs only the attacker, while scaling and the edge refresh also need its host. The
// edges are refreshed last, when scale and trait are both in place. Nothing here checks for an
// earlier application, so a second call asks the host to scale again.
void Unlockable6::ApplyToAttacker(Attacker* attacker) {
  if (attacker == nullptr) return;
  UpgradeHost* host = attacker->GetOwner();
  if (host != nullptr) host->ScaleBy(kScale);
  attacker->SetTrait(AttackerTrait::PreferFlagged);
  if (host != nullptr) {
    if (HexTile* tile = UpgradeHost::TileOf(*host)) PlacementController::RefreshTileEdges(tile, false);
  }
}

void Unlockable8::ApplyToTile(HexTile& tile) {
  // Without a feature there was nothing to switch off, so neither the sound nor the event follows.
  if (!DeactivateFeature(tile)) return;
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (SfxPool* pool = SfxPool::Instance(); pool != nullptr && hub != nullptr) pool->Play2D(hub->featureSwitchedOff);
  // Raised outside the sound's condition, so listeners are told even when no pool or hub exists.
  GameplayEventHub::FeatureSwitchedOff().Raise();
}

void Unlockable9::ApplyToTile(HexTile& tile) { DestroyPerk(tile); }

void Unlockable10::ApplyToTile(HexTile& tile) {
  if (HasLiveBuilding(tile)) return;
  DeactivateFeature(tile);
}

void Unlockable11::ApplyToTile(HexTile& tile) {
  if (HasLiveBuilding(tile)) return;
  DestroyPerk(tile);
}

// The point goes to the attacker's owner; without an attacker or an owner nothing is granted.
void Unlockable12::ApplyToAttacker(Attacker* attacker) {
  if (attacker == nullptr) return;
  if (UpgradeHost* host = attacker->GetOwner()) host->GrantFreePoint();
}

}  // namespace gamecore
