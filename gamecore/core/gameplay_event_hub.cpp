// The eight gameplay events, created together in event-number order.
#include "gamecore/core/gameplay_event_hub.h"

namespace gamecore {
namespace {

// Holds the gameplay events in one function-local static and hands out references to them.
// Accessors go through E(), so the first call from anywhere builds the whole set, and member order
// is creation order. A raiser and a listener meet through the same event object and need no order
// of setup between them.
struct Events {
  engine::Event<HexTile*> tilePlaced{"GameplayEventHub::TilePlaced"};
  engine::Event<> unlocksChanged{"GameplayEventHub::UnlocksChanged"};
  engine::Event<> groupLevelRaised{"GameplayEventHub::GroupLevelRaised"};
  engine::Event<> featureSwitchedOff{"GameplayEventHub::FeatureSwitchedOff"};
  engine::Event<> upgradeApplied{"GameplayEventHub::UpgradeApplied"};
  engine::Event<> freeUpgradePoint{"GameplayEventHub::FreeUpgradePoint"};
  engine::Event<> creatureKilled{"GameplayEventHub::CreatureKilled"};
  engine::Event<> attackerDamageChanged{"GameplayEventHub::AttackerDamageChanged"};
};

// The static is built on the first call, so an accessor used during another file's static
// initialisation still gets finished events.
Events& E() {
  static Events events;
  return events;
}

}  // namespace

void GameplayEventHub::StaticInit() { E(); }

engine::Event<HexTile*>& GameplayEventHub::TilePlaced() { return E().tilePlaced; }
engine::Event<>& GameplayEventHub::UnlocksChanged() { return E().unlocksChanged; }
engine::Event<>& GameplayEventHub::GroupLevelRaised() { return E().groupLevelRaised; }
engine::Event<>& GameplayEventHub::FeatureSwitchedOff() { return E().featureSwitchedOff; }
engine::Event<>& GameplayEventHub::UpgradeApplied() { return E().upgradeApplied; }
engine::Event<>& GameplayEventHub::FreeUpgradePoint() { return E().freeUpgradePoint; }
engine::Event<>& GameplayEventHub::CreatureKilled() { return E().creatureKilled; }
engine::Event<>& GameplayEventHub::AttackerDamageChanged() { return E().attackerDamageChanged; }

// Listeners go but the event objects stay, so references obtained earlier from the accessors
// remain valid.
void GameplayEventHub::Reset() {
  Events& e = E();
  e.tilePlaced.RemoveAllListeners();
  e.unlocksChanged.RemoveAllListeners();
  e.groupLevelRaised.RemoveAllListeners();
  e.featureSwitchedOff.RemoveAllListeners();
  e.upgradeApplied.RemoveAllListeners();
  e.freeUpgradePoint.RemoveAllListeners();
  e.creatureKilled.RemoveAllListeners();
  e.attackerDamageChanged.RemoveAllListeners();
}

}  // namespace gamecore
