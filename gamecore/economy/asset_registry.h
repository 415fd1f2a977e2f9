// AssetRegistry: the scene singleton of shared prefabs. Stand-in with the prefabs the board
// uses: the board-object indicator, the message indicator of the editor, the trigger marker of
// the editor, the two spread effects and the network-growth effect; the score ledger's three
// points-popup prefabs; the placement's markers: fit hints, the placement cursor and the
// building-connection marker; the scoring groups' level-up markers and the objectives' marker;
// the power icons the info popups show.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class AssetRegistry : public engine::Component {
 public:
  // The instance set on wake; null when none.
  static AssetRegistry* Instance();

  engine::PrefabRef indicatorPrefab;         // shown above a board object with its indicator on
  engine::PrefabRef messageIndicatorPrefab;  // shown in the editor above an object with a message
  engine::PrefabRef triggerMarkerPrefab;     // shown in the editor above a proximity trigger
  engine::PrefabRef markerBadgePrefab;       // shown in the editor above a board marker
  engine::Ref<engine::Material> linkLineMaterial;  // the editor's line from a trigger to its marker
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
  engine::PrefabRef damageZonePrefab;        // left by a bouncing shot's contact with upgrade 19
  engine::PrefabRef bounceEffectPrefab;      // where a bouncing shot turns to its next creature
  engine::PrefabRef HintMarkerPrefab;        // on every cell where the tile in hand fits
  engine::PrefabRef PlacementCursorPrefab;   // floats above the tile in hand
  engine::PrefabRef ConnectionMarkerPrefab;  // above buildings the tile in hand would join
  engine::PrefabRef LevelUpMarkerPrefab;        // over the held tile when a scoring group levels
  engine::PrefabRef MemberLevelUpMarkerPrefab;  // over each member tile of that group
  // Tile powers: the effects shown on every member of a group that kinds 9 and 13 place (their
  // icons are PowerIcons below).
  engine::PrefabRef Type6SpawnEffectPrefab;
  engine::PrefabRef Type4SpawnEffectPrefab;
  // Perks: one icon per perk kind, in PerkKind order.
  std::array<engine::Ref<engine::ui::Sprite>, 9> PerkIcons;
  // Floats above an unfired boost building in levels of goal type 0.
  engine::PrefabRef UnfiredMarkerPrefab;
  // Marks the cells and buildings a guided or event objective points at (pooled, no return delay).
  engine::PrefabRef ObjectiveMarkerPrefab;
  engine::PrefabRef GoalHintMarkerPrefab;       // on what a hovered tile's goal counts

  using SpriteRef = engine::Ref<engine::ui::Sprite>;
  // Three sprites per unlockable kind, indexed by the kind (kinds 0 to 7 and 12 have them).
  std::array<SpriteRef, 13> UnlockableIcons;
  std::array<SpriteRef, 13> UnlockableAltIcons;
  std::array<SpriteRef, 13> UnlockablePanelIcons;
  // One icon per round-scaling creature modifier, kinds 0 to 8 (the editor's parameter widgets).
  std::array<SpriteRef, 9> ModifierIcons;
  // The goal classes' own sprites, indexed by goal type (4 to 9; 1 to 3 for an edge-group goal
  // whose reward has its own icon).
  std::array<SpriteRef, 10> GoalTypeIcons;
  // An edge-group goal with a kind-13 reward: by tracked edge kind (connector, kind 4, kind 5),
  // then by target mode (reach, exact).
  std::array<std::array<SpriteRef, 2>, 3> EdgeGoalIcons;
  // The icon of each power kind 1 to 16, in kind order (element 0 is kind 1).
  std::array<SpriteRef, 16> PowerIcons;
  // The icon of a power kind; none outside 1 to 16 or without one.
  engine::ui::Sprite* PowerIcon(int kind) const {
    if (kind < 1 || kind > static_cast<int>(PowerIcons.size())) return nullptr;
    return PowerIcons[static_cast<std::size_t>(kind - 1)].Get();
  }

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
