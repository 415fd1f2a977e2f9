// TileDeck: the queue of tiles the player will place. Stand-in: the pending entries, the
// scene instance and the capture of a session snapshot; the queued tiles, filling, handing out
// and restoring come with the deck's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "gamecore/board/deck_snapshot.h"

namespace gamecore {

class TileDeck : public engine::Component {
 public:
  static TileDeck* Instance() { return engine::SceneInstance<TileDeck>::Get(); }

  std::vector<DeckEntry> pending;  // the queue, front first

  // Tries other side patterns for the first queued tile; true when one was swapped in (the
  // stand-in queues no tiles, so none is).
  bool RescueFirstTile() { return false; }
  // Replaces the first queued tile by a new one of its entry; true when a different tile came
  // (the stand-in queues no tiles, so none does).
  bool RerollFirstTile() { return false; }

  // A copy of the deck's pending entries and the records of its queued tiles (the stand-in
  // queues no tiles); an empty snapshot without a deck.
  static DeckSnapshot Capture(const TileDeck* deck) {
    DeckSnapshot snapshot;
    if (deck != nullptr) snapshot.pendingEntries = deck->pending;
    return snapshot;
  }

  static void Reset() { engine::SceneInstance<TileDeck>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<TileDeck>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<TileDeck>::Release(this); }
};

}  // namespace gamecore
