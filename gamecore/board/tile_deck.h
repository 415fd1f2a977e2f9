// TileDeck: the queue of tiles the player will place. Each queued entry gets its tile from the
// tile factory as soon as it enters the queue and stays hidden; the first tiles show in the
// upcoming-tile strip. The deck fills at level start, refills when it runs short, hands the
// next tile to the placement controller after each turn once the board is quiet, inserts,
// rescues and redraws tiles, probes for the editor, and captures and restores its state in the
// session snapshot. Main thread only; the start and advance routines are coroutines on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "gamecore/board/deck_snapshot.h"

namespace gamecore {

struct SessionSnapshot;

class TileDeck : public engine::Component {
 public:
  using Bundle = std::vector<DeckEntry>;

  // How many candidates a redraw of the front tile makes at most before it keeps the last one.
  static constexpr int kRerollCandidates = 16;

  static TileDeck* Instance();
  // Raised whenever the queue changes.
  static engine::Event<>& Changed();

  // --- fields, in declared order ---
  std::vector<DeckEntry> pending;                       // the queue, front first
  std::vector<engine::Ref<engine::GameObject>> queuedTiles;  // element i made from pending[i]
  std::vector<Bundle> startBundles;                     // scene setting
  std::vector<Bundle> refillBundles;                    // scene setting
  bool handedOut = false;  // the front tile has been handed to the placement controller
  engine::CoroutineHandle advanceRoutine;
  bool hold = false;  // while set, the advance routine does not hand out the next tile

  bool HoldNextTile() const { return hold; }
  void SetHold(bool value) { hold = value; }

  // Empties the deck and starts a new fill (level start).
  void Reset();
  void StopRoutine();
  void NextTile();
  void AppendBundles(const std::vector<Bundle>& bundles);
  void AppendBundle(const Bundle& bundle);
  void InsertKindAt(int position, int kind);
  void RefreshStrip();
  static DeckSnapshot Capture(const TileDeck* deck);
  void Restore(const SessionSnapshot& snapshot);
  // Replaces a front tile that fits nowhere by one of the standard connector patterns that
  // fits; false when the front tile has no connector side or none fits.
  bool RescueFirstTile();
  // Redraws the front tile; true when a tile of another pattern came (a front tile without
  // connector sides takes the first draw). After kRerollCandidates draws of the same pattern
  // the last one is kept and the answer is false.
  bool RerollFirstTile();
  void DiscardUntilKind5Side();
  static bool CanKind2TileFit();
  static bool CanKind3TileFit();
  void OnTurnEvent();

  // The two side patterns of tutorial level 2's kind-3 tiles.
  static const std::vector<std::int32_t>& PatternP1();
  static const std::vector<std::int32_t>& PatternP2();
  // The bundles the deck builds itself: tutorial levels 1 to 3 and play mode 1.
  static Bundle Tutorial1Bundle();
  static Bundle Tutorial2Bundle();
  static Bundle Tutorial3Bundle();
  static Bundle PlayMode1Bundle();

  // Static state: the instance and the change event's listeners.
  static void ResetStatic();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Joins the session's TurnEnded once a session exists. The deck's scene loads before the level
  // scene with the session, so its Start may find none; the level start and the restore join then.
  void ListenToTurnEnd();
  static engine::Coroutine StartRoutine(engine::Ref<TileDeck> deck);
  static engine::Coroutine AdvanceRoutine(engine::Ref<TileDeck> deck);
  // A new tile of the entry, readied: its active visual on, its goal slot refreshed, hidden.
  engine::GameObject* MakeReadyTile(int kind, const std::vector<std::int32_t>& pattern);
  void PushFrontTilesToStrip();
  void DestroyQueuedTiles();
  engine::Subscription turnSubscription_;  // TileDeck::OnTurnEvent on the session's TurnEnded
};

}  // namespace gamecore
