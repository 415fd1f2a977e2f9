// AssetRegistry: the scene singleton of shared prefabs. Stand-in with the prefabs the board
// uses: the board-object indicator, the message indicator of the editor, the trigger marker of
// the editor, the two spread effects and the network-growth effect; the score ledger's three
// points-popup prefabs; and the placement's markers: fit hints, the placement cursor and the
// building-connection marker; the power and reward icons the info popups show.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class AssetRegistry : public engine::Component {
 public:
  // The instance set on wake; null when none.
  static AssetRegistry* Instance();

  engine::PrefabRef indicatorPrefab;         // shown above a board object with its indicator on
  engine::PrefabRef messageIndicatorPrefab;  // shown in the editor above an object with a message
  engine::PrefabRef triggerMarkerPrefab;     // shown in the editor above a proximity trigger
  engine::PrefabRef spreadEffectPrefab;      // where an A group spread
  engine::PrefabRef spreadEffect2Prefab;     // where a C group spread
  // Shown on every tile of a kind-4 network that reaches a new best total for a host.
  engine::PrefabRef networkGrowthEffect;
  // Shown where a creature took lives, at the tile's anchor point.
  engine::PrefabRef lifeLostEffect;
  // The points popup (its texts show the amount), its flash and the flash of a big gain.
  engine::PrefabRef PointsPopupPrefab;
  engine::PrefabRef PopupFlashPrefab;
  engine::PrefabRef BigGainFlashPrefab;
  engine::PrefabRef creatureDeathEffect;     // where a creature died
  engine::PrefabRef HintMarkerPrefab;        // on every cell where the tile in hand fits
  engine::PrefabRef PlacementCursorPrefab;   // floats above the tile in hand
  engine::PrefabRef ConnectionMarkerPrefab;  // above buildings the tile in hand would join
  engine::PrefabRef LevelUpMarkerPrefab;        // over the held tile when a scoring group levels
  engine::PrefabRef MemberLevelUpMarkerPrefab;  // over each member tile of that group
  // The icon of each power kind 1 to 16, in kind order (element 0 is kind 1).
  std::vector<engine::Ref<engine::ui::Sprite>> powerIcons;
  // The icon of each reward (unlockable) kind 1 to 7, in kind order (element 0 is kind 1).
  std::vector<engine::Ref<engine::ui::Sprite>> rewardIcons;
  // The icon of a power kind; none outside 1 to 16 or without one.
  engine::ui::Sprite* PowerIcon(int kind) const {
    if (kind < 1 || static_cast<std::size_t>(kind) > powerIcons.size()) return nullptr;
    return powerIcons[static_cast<std::size_t>(kind - 1)].Get();
  }

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
