// GameplayEventHub: the eight gameplay events between the board, placement, score, objectives,
// goals, unlockables, upgrades, powers, buildings and creatures. Raisers and listeners never
// reference each other; only the first event carries an argument (the placed tile). Listeners
// add themselves when enabled or set up and remove themselves when disabled or torn down.
// Main thread only; every listener has run when a raise returns.
#pragma once

#include "engine/events/event.h"

namespace gamecore {

class HexTile;

class GameplayEventHub {
 public:
  // Creates the eight events on first use; every accessor calls it, so callers need not.
  static void StaticInit();

  // 0: a tile was committed to the board; the argument is that tile.
  static engine::Event<HexTile*>& TilePlaced();
  // 1: the set of score-threshold unlocks was rebuilt or grew.
  static engine::Event<>& UnlocksChanged();
  // 2: a scoring group reached a higher level.
  static engine::Event<>& GroupLevelRaised();
  // 3: an unlockable switched off a tile feature.
  static engine::Event<>& FeatureSwitchedOff();
  // 4: an upgrade choice was applied to an upgrade host.
  static engine::Event<>& UpgradeApplied();
  // 5: an upgrade host received a free upgrade point.
  static engine::Event<>& FreeUpgradePoint();
  // 6: a creature was killed and the kill was credited.
  static engine::Event<>& CreatureKilled();
  // 7: an attacker's damage value was multiplied.
  static engine::Event<>& AttackerDamageChanged();

  // Drops every listener (tests; in the game listeners remove themselves).
  static void Reset();
};

}  // namespace gamecore
