// TileDeck: the queue of tiles the player will place. Stand-in: the pending entries, the
// scene instance, the capture of a session snapshot, inserting an entry and the change event;
// the queued tiles, filling, handing out and restoring come with the deck's own work.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/events/event.h"
#include "gamecore/board/deck_snapshot.h"

namespace gamecore {

class TileDeck : public engine::Component {
 public:
  static TileDeck* Instance() { return engine::SceneInstance<TileDeck>::Get(); }

  std::vector<DeckEntry> pending;  // the queue, front first

  // Raised whenever the queue changes.
  static engine::Event<>& Changed() {
    static engine::Event<> event("TileDeck::Changed");
    return event;
  }

  // Inserts an entry of the kind right after position (appends past the end), then raises
  // Changed.
  void InsertKindAt(int position, int kind) {
    const auto at = static_cast<std::size_t>(std::clamp(position + 1, 0, static_cast<int>(pending.size())));
    pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(at), DeckEntry{kind, 0, {}});
    Changed().Raise();
  }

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
