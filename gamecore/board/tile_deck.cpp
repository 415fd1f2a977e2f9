// TileDeck: filling, handing out, inserting, rescuing, redrawing, probing, capture and restore.
#include "gamecore/board/tile_deck.h"

#include <algorithm>
#include <memory>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/waits.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective24.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {
namespace {

// The level flag tutorial level 3 sets when its first connector tile is handed out.
constexpr std::int32_t kFirstConnectorFlag = 2;
// The standard patterns the rescue shuffles (1-12) and the one it tries last (13).
constexpr std::size_t kRescueShuffled = 12;
// A zero-based position: 12 is pattern 13, the one right behind the twelve shuffled ones at 0 to
// 11.
constexpr std::size_t kRescueLast = 12;
// The kind-2 probe tries patterns 1-13.
constexpr std::size_t kProbePatterns = 13;

const LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

bool IsLevel(const char* id) {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr && record->layout.levelId == id;
}

// Without a current level the mode counts as 0, so the deck is still filled from startBundles.
int PlayMode() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr ? record->layout.playMode : 0;
}

// Null covers both a dead object and one without a tile component, so callers need only one test.
HexTile* TileOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* live = object.Get();
  return live != nullptr ? live->GetComponent<HexTile>() : nullptr;
}

// The object stays usable for the rest of the frame, so callers may replace a reference to it
// after this call.
void DestroyAtFrameEnd(engine::GameObject* object) {
  if (object != nullptr) engine::Runtime::Current().Destroy(object);
}

bool HasConnectorSide(const HexTile* tile) { return tile != nullptr && tile->CountEdgesOfKind(1) > 0; }

// Shows the tile's active visual and refreshes its goal slot when it has no goal.
void ActivateVisualAndGoal(HexTile& tile) {
  if (engine::GameObject* visual = tile.activeVisual.Get()) visual->SetActive(true);
  GoalSlot* slot = tile.goalSlot.Get();
  if (slot != nullptr && slot->CurrentGoal() == nullptr) slot->Refresh();
}

void TakeIntoHand(engine::GameObject* tileObject) {
  if (PlacementController* controller = PlacementController::Instance()) controller->TakeTile(tileObject);
}

std::vector<std::int32_t> PatternArg(const SidePattern& pattern) {
  return std::vector<std::int32_t>(pattern.kinds.begin(), pattern.kinds.end());
}

bool MessageOpen() {
  const MessageDialog* dialog = MessageDialog::Instance();
  return dialog != nullptr && dialog->IsOpen();
}

// No session counts as quiet, so AdvanceRoutine does not wait forever without one.
bool BoardNotQuiet() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && !session->IsBoardQuiet();
}

// Makes a probe tile of kind 2 or 3 on the factory's common prefab, tests whether it fits
// anywhere and destroys it at the end of the frame.
bool ProbeFits(TileFactory& factory, int kind, const SidePatternArg& pattern) {
  engine::GameObject* probe = engine::Instantiate(factory.tilePrefab);
  auto* tile = probe->GetComponent<HexTile>();
  TileFactory::EdgeArray edges = tile->edges;
  if (kind == 2) factory.SetupKind2(probe, edges, pattern);
  else factory.SetupKind3(probe, edges, pattern);
  tile->kind = kind;
  factory.SetupTileVisuals(*tile);
  factory.StartCoroutine(TileFactory::SpawnRoutine(engine::Ref<TileFactory>(&factory), engine::Ref<HexTile>(tile)));
  // The answer is taken while the probe still exists; the probe never enters queuedTiles or
  // pending.
  const bool fits = tile->CanFitAnywhere();
  DestroyAtFrameEnd(probe);
  return fits;
}

}  // namespace

TileDeck* TileDeck::Instance() { return engine::SceneInstance<TileDeck>::Get(); }

engine::Event<>& TileDeck::Changed() {
  static engine::Event<> event("TileDeck::Changed");
  return event;
}

void TileDeck::Awake() { engine::SceneInstance<TileDeck>::Claim(this); }

void TileDeck::Start() { ListenToTurnEnd(); }

// Called from Start, Reset and Restore, so a session that did not exist at Start is still picked
// up later. The guard keeps a second call from subscribing twice, which would start two advance
// routines per turn.
void TileDeck::ListenToTurnEnd() {
  if (turnSubscription_.IsActive()) return;
  if (SessionController* session = SessionController::Instance()) {
    turnSubscription_ =
        session->TurnEnded.Subscribe(engine::Event<>::Listener::Member<&TileDeck::OnTurnEvent>(this));
  }
}

void TileDeck::OnDestroy() {
  turnSubscription_.Unsubscribe();
  engine::SceneInstance<TileDeck>::Release(this);
}

// The event is static and outlives any deck, so its listeners have to be dropped separately from
// the instance.
void TileDeck::ResetStatic() {
  engine::SceneInstance<TileDeck>::Reset();
  Changed().RemoveAllListeners();
}

// The handle is kept so that StopRoutine can cancel the wait. The routine gets a reference instead
// of a bare pointer because the deck may be destroyed while it is suspended.
void TileDeck::OnTurnEvent() { advanceRoutine = StartCoroutine(AdvanceRoutine(engine::Ref<TileDeck>(this))); }

// --- bundles of the deck's own ---

const std::vector<std::int32_t>& TileDeck::PatternP1() {
  static const std::vector<std::int32_t> pattern{4, 4, 4, 2, 2, 2};  // a kind-4 run on one half
  return pattern;
}

const std::vector<std::int32_t>& TileDeck::PatternP2() {
  static const std::vector<std::int32_t> pattern{5, 5, 2, 2, 5, 2};
  return pattern;
}

TileDeck::Bundle TileDeck::Tutorial1Bundle() {
  Bundle bundle;
  for (const std::int32_t fixed : {1, 1, 1, 1, 0, 1, 0, 0, 0, 1}) bundle.push_back({2, fixed, {}});
  return bundle;
}

// Every entry has a fixed place, so the eight tiles come in exactly this order: one of kind 0,
// five with the first pattern, two with the second.
TileDeck::Bundle TileDeck::Tutorial2Bundle() {
  Bundle bundle{{0, 1, {}}};
  for (int i = 0; i < 5; ++i) bundle.push_back({3, 1, PatternP1()});
  for (int i = 0; i < 2; ++i) bundle.push_back({3, 1, PatternP2()});
  return bundle;
}

// Only the leading kind-0 entry is fixed; the two kind-3 and two kind-2 entries behind it form one
// run and are shuffled together.
TileDeck::Bundle TileDeck::Tutorial3Bundle() { return {{0, 1, {}}, {3, 0, {}}, {2, 0, {}}, {3, 0, {}}, {2, 0, {}}}; }

// None of the 50 entries is fixed, so the whole bundle is shuffled as a single run.
TileDeck::Bundle TileDeck::PlayMode1Bundle() {
  Bundle bundle(35, DeckEntry{3, 0, {}});
  bundle.insert(bundle.end(), 15, DeckEntry{2, 0, {}});
  return bundle;
}

// --- filling ---

engine::GameObject* TileDeck::MakeReadyTile(int kind, const std::vector<std::int32_t>& pattern) {
  // Without a factory the result is null, and callers still store it, which keeps queuedTiles in
  // step with pending. The tile is prepared first and then switched off; NextTile switches it on
  // when its turn comes.
  TileFactory* factory = TileFactory::Instance();
  if (factory == nullptr) return nullptr;
  engine::GameObject* object = factory->SpawnTile(kind, pattern);
  if (HexTile* tile = object->GetComponent<HexTile>()) ActivateVisualAndGoal(*tile);
  object->SetActive(false);
  return object;
}

// Entries with fixedPlace 0 are shuffled only among their neighbours up to the next fixed entry.
// For A, B, fixed C, D the result is A and B in either order, then C, then D.
void TileDeck::AppendBundle(const Bundle& bundle) {
  std::vector<DeckEntry> run;
  for (const DeckEntry& entry : bundle) {
    if (entry.fixedPlace == 0) {
      run.push_back(entry);
      continue;
    }
    CollectionExtensions::Shuffle(run);
    pending.insert(pending.end(), run.begin(), run.end());
    run.clear();
    pending.push_back(entry);
  }
  // Flushes the run behind the last fixed entry; a bundle ending in unfixed entries would
  // otherwise lose them.
  CollectionExtensions::Shuffle(run);
  pending.insert(pending.end(), run.begin(), run.end());
  // Entry i of pending describes tile i of queuedTiles, so only the missing tail is made: with 10
  // tiles and 18 entries, those at 10 to 17. Shuffling must be finished by now, since each tile is
  // built from the entry at its own position.
  for (std::size_t i = queuedTiles.size(); i < pending.size(); ++i) {
    queuedTiles.emplace_back(MakeReadyTile(pending[i].tileKind, pending[i].sidePattern));
  }
  Changed().Raise();
}

void TileDeck::AppendBundles(const std::vector<Bundle>& bundles) {
  for (const Bundle& bundle : bundles) AppendBundle(bundle);
}

void TileDeck::DestroyQueuedTiles() {
  for (const auto& object : queuedTiles) DestroyAtFrameEnd(object.Get());
  queuedTiles.clear();
}

// Clearing handedOut keeps the new advance routine from dropping the first tile of the fresh deck.
// The old advance routine is stopped before another starts, so that it cannot hand out an extra
// tile. Filling is left to StartRoutine, one frame later.
void TileDeck::Reset() {
  ListenToTurnEnd();
  pending.clear();
  DestroyQueuedTiles();
  Changed().Raise();
  handedOut = false;
  hold = false;
  StartCoroutine(StartRoutine(engine::Ref<TileDeck>(this)));
  StopRoutine();
  advanceRoutine = StartCoroutine(AdvanceRoutine(engine::Ref<TileDeck>(this)));
}

void TileDeck::StopRoutine() {
  if (advanceRoutine.IsValid()) StopCoroutine(advanceRoutine);
  advanceRoutine = {};
}

engine::Coroutine TileDeck::StartRoutine(engine::Ref<TileDeck> deck) {
  // The deck is looked up only after the wait, because it may have been destroyed in between.
  co_await engine::NextFrame();
  TileDeck* live = deck.Get();
  if (live == nullptr) co_return;
  if (IsLevel(TutorialLevelId::Level1)) {
    live->startBundles = {Tutorial1Bundle()};
    live->refillBundles = {Tutorial1Bundle()};
  } else if (IsLevel(TutorialLevelId::Level2)) {
    live->startBundles = {Tutorial2Bundle()};
    // Changes the refill entries in place: kinds 0 to 2 become 3, while fixed places and side
    // patterns stay. Running it again on a later reset changes nothing more.
    for (Bundle& bundle : live->refillBundles) {
      for (DeckEntry& entry : bundle) {
        if (entry.tileKind >= 0 && entry.tileKind <= 2) entry.tileKind = 3;
      }
    }
  } else if (IsLevel(TutorialLevelId::Level3) && !live->startBundles.empty()) {
    live->startBundles.front() = Tutorial3Bundle();
  }
  // Mode 0 uses the start bundles as adjusted above, mode 1 ignores them for its own 50 entries,
  // and other modes leave the deck empty.
  switch (PlayMode()) {
    case 0: live->AppendBundles(live->startBundles); break;
    case 1: live->AppendBundle(PlayMode1Bundle()); break;
    default: break;
  }
  live->RefreshStrip();
}

// --- handing out ---

engine::Coroutine TileDeck::AdvanceRoutine(engine::Ref<TileDeck> deck) {
  // The tile handed out last turn is still at the front of both lists and is removed here, not in
  // NextTile. Until then the rescue and the reroll can replace it in place.
  co_await engine::NextFrame();
  if (TileDeck* live = deck.Get(); live != nullptr && live->handedOut) {
    if (!live->queuedTiles.empty()) live->queuedTiles.erase(live->queuedTiles.begin());
    if (!live->pending.empty()) live->pending.erase(live->pending.begin());
    Changed().Raise();
    if (UpcomingTileStrip* strip = UpcomingTileStrip::Instance()) {
      const int visible = strip->VisibleCount;
      const auto queued = static_cast<int>(live->queuedTiles.size());
      // The sizes are those after the removal. With 3 visible slots and 5 tiles left, the tile at
      // index 2 has just come into view and is pushed. With 2 left, slot 2 is switched off and an
      // empty push moves the strip on.
      if (visible <= queued) {
        if (visible >= 1) strip->PushTile(live->queuedTiles[static_cast<std::size_t>(visible - 1)].Get());
      } else {
        if (queued < static_cast<int>(strip->Slots.size())) {
          if (engine::GameObject* slot = strip->Slots[static_cast<std::size_t>(queued)].Get()) slot->SetActive(false);
        }
        strip->PushTile(nullptr);
      }
    }
  }
  // Each condition is tested once per frame until it passes, and not again after that.
  while (MapManager::IsBusy()) co_await engine::NextFrame();
  while (MessageOpen()) co_await engine::NextFrame();
  while (BoardNotQuiet()) co_await engine::NextFrame();
  while (!PlacementFitIndex::IsReady()) co_await engine::NextFrame();
  // The deck is looked up again on each pass, since a pointer kept across a wait could dangle. As
  // hold is tested last, setting it during the earlier waits still delays the tile.
  for (;;) {
    const TileDeck* live = deck.Get();
    if (live == nullptr) co_return;
    if (!live->hold) break;
    co_await engine::NextFrame();
  }
  TileDeck* live = deck.Get();
  if (live == nullptr) co_return;
  live->NextTile();
  // The routine is about to end, so its handle is cleared and StopRoutine has nothing left to
  // stop.
  live->advanceRoutine = {};
}

// The front tile stays in the queue while it is in the hand. The flag tells the next
// AdvanceRoutine to remove it, and it is set even for an empty queue, where that removal does
// nothing.
void TileDeck::NextTile() {
  handedOut = true;
  if (queuedTiles.empty()) return;
  engine::GameObject* front = queuedTiles.front().Get();
  if (front == nullptr) return;
  front->SetActive(true);
  HexTile* tile = front->GetComponent<HexTile>();
  // The level flag makes this happen once per level: the first kind-1 tile adds the objective, and
  // later ones find the flag set.
  if (tile != nullptr && IsLevel(TutorialLevelId::Level3) && tile->kind == 1 &&
      !SessionController::HasLevelFlag(kFirstConnectorFlag)) {
    SessionController::SetLevelFlag(kFirstConnectorFlag);
    ObjectiveRegistry::Add(std::make_shared<Objective24>());
  }
  PlacementController::RefreshTileEdges(tile, false);
  TakeIntoHand(front);

  // The size of all refill bundles together is also the low-water mark. With 10 refill entries, a
  // queue of 10 is left alone and one of 9, front tile included, grows to 19. Empty refill bundles
  // never trigger it, and mode 1 is left to run out.
  std::size_t refillEntries = 0;
  for (const Bundle& bundle : refillBundles) refillEntries += bundle.size();
  if (queuedTiles.size() < refillEntries && PlayMode() != 1) AppendBundles(refillBundles);
}

// The new entry goes behind the given position: 0 puts it right after the front tile, and 2 in a
// queue of five makes it index 3. A negative or too large position appends. Both lists get the
// same insertion so that their indexes keep matching.
void TileDeck::InsertKindAt(int position, int kind) {
  const DeckEntry entry{kind, 0, {}};
  if (position >= 0 && static_cast<std::size_t>(position) < pending.size()) {
    pending.insert(pending.begin() + position + 1, entry);
  } else {
    pending.push_back(entry);
  }
  engine::GameObject* object = MakeReadyTile(kind, {});
  if (position >= 0 && static_cast<std::size_t>(position) < queuedTiles.size()) {
    queuedTiles.insert(queuedTiles.begin() + position + 1, engine::Ref<engine::GameObject>(object));
  } else {
    queuedTiles.emplace_back(object);
  }
  Changed().Raise();
  RefreshStrip();
}

void TileDeck::RefreshStrip() {
  UpcomingTileStrip* strip = UpcomingTileStrip::Instance();
  if (strip == nullptr) return;
  // The index is compared as a signed number, so a visible count of zero or less ends the loop at
  // once.
  for (std::size_t i = 0; i < queuedTiles.size() && static_cast<int>(i) < strip->VisibleCount; ++i) {
    strip->PushTile(queuedTiles[i].Get());
    if (i < strip->Slots.size()) {
      if (engine::GameObject* slot = strip->Slots[i].Get()) slot->SetActive(true);
    }
  }
}

// Unlike RefreshStrip, this leaves the slots' active state alone.
void TileDeck::PushFrontTilesToStrip() {
  UpcomingTileStrip* strip = UpcomingTileStrip::Instance();
  if (strip == nullptr) return;
  // A negative visible count is raised to 0 before the conversion, which would otherwise turn it
  // into a huge number and push the whole queue.
  const std::size_t count = std::min<std::size_t>(queuedTiles.size(), static_cast<std::size_t>(std::max(0, strip->VisibleCount)));
  for (std::size_t i = 0; i < count; ++i) strip->PushTile(queuedTiles[i].Get());
}

// --- the front tile ---

bool TileDeck::RescueFirstTile() {
  // The caller must make sure that both lists have a front element; this is read before any test.
  const DeckEntry entry = pending.front();
  if (!HasConnectorSide(TileOf(queuedTiles.front()))) return false;
  TileFactory* factory = TileFactory::Instance();
  if (factory == nullptr) return false;
  const std::vector<SidePattern>& standard = PlacementFitIndex::Patterns();
  // Copied because the shuffle must not reorder the standard patterns, whose positions are their
  // numbers.
  std::vector<SidePattern> candidates(standard.begin(), standard.begin() + kRescueShuffled);
  CollectionExtensions::Shuffle(candidates);
  candidates.push_back(standard[kRescueLast]);
  // The first candidate that fits anywhere wins, so the shuffle decides among the fitting ones. If
  // none fits, the result is false and the front tile stays as it was.
  for (const SidePattern& candidate : candidates) {
    engine::GameObject* object = factory->SpawnTile(entry.tileKind, PatternArg(candidate));
    HexTile* tile = object->GetComponent<HexTile>();
    if (!tile->CanFitAnywhere()) {
      DestroyAtFrameEnd(object);
      continue;
    }
    DestroyAtFrameEnd(queuedTiles.front().Get());
    ActivateVisualAndGoal(*tile);
    // Only the tile is replaced. Its pending entry keeps the kind and side pattern it had, and a
    // later reroll draws from those.
    queuedTiles.front() = object;
    Changed().Raise();
    TakeIntoHand(object);
    PushFrontTilesToStrip();
    return true;
  }
  return false;
}

bool TileDeck::RerollFirstTile() {
  // Needs a front element in both lists, like the rescue.
  const DeckEntry entry = pending.front();
  HexTile* front = TileOf(queuedTiles.front());
  TileFactory* factory = TileFactory::Instance();
  if (factory == nullptr) return false;
  const bool connectorFront = HasConnectorSide(front);
  engine::GameObject* candidate = nullptr;
  bool different = false;
  for (int draw = 0; draw < kRerollCandidates; ++draw) {
    // Discards the previous draw; on the first pass there is none and the call does nothing.
    DestroyAtFrameEnd(candidate);
    candidate = factory->SpawnTile(entry.tileKind, entry.sidePattern);
    const HexTile* tile = candidate->GetComponent<HexTile>();
    // Only a front tile with a connector side is compared. For any other the first draw is
    // accepted as different.
    if (!connectorFront || front == nullptr || !HexTile::HasSamePatternAs(*front, *tile)) {
      different = true;
      break;
    }
  }
  // The last draw is used even if every one matched the old pattern; the false result then tells
  // the caller that the tile changed but its pattern did not.
  HexTile* tile = candidate->GetComponent<HexTile>();
  ActivateVisualAndGoal(*tile);
  PlacementController::RefreshTileEdges(tile, false);
  // The old front tile has to last until here because each draw is compared with it.
  DestroyAtFrameEnd(queuedTiles.front().Get());
  queuedTiles.front() = candidate;
  Changed().Raise();
  RefreshStrip();
  TakeIntoHand(candidate);
  return different;
}

// Drops tiles from the front until one has kind 5 on side 0. A front entry without a live tile or
// without that side is dropped too, so the queue can end up empty; nothing is refilled here.
void TileDeck::DiscardUntilKind5Side() {
  bool discarded = false;
  while (!queuedTiles.empty()) {
    const HexTile* tile = TileOf(queuedTiles.front());
    const TileEdge* side0 = tile != nullptr && !tile->edges.empty() ? tile->edges[0].Get() : nullptr;
    if (side0 != nullptr && side0->kind == 5) break;
    // Removed along with the tile to keep the two lists aligned.
    if (!pending.empty()) pending.erase(pending.begin());
    DestroyAtFrameEnd(queuedTiles.front().Get());
    queuedTiles.erase(queuedTiles.begin());
    discarded = true;
  }
  if (discarded) Changed().Raise();
  RefreshStrip();
}

// Stops at the first pattern that fits, so a full board costs 13 probe tiles, which exist until
// the end of the frame. False also covers a missing factory.
bool TileDeck::CanKind2TileFit() {
  TileFactory* factory = TileFactory::Instance();
  if (factory == nullptr) return false;
  const std::vector<SidePattern> patterns = PlacementFitIndex::Patterns();
  for (std::size_t i = 0; i < kProbePatterns && i < patterns.size(); ++i) {
    if (ProbeFits(*factory, 2, PatternArg(patterns[i]))) return true;
  }
  return false;
}

bool TileDeck::CanKind3TileFit() {
  TileFactory* factory = TileFactory::Instance();
  return factory != nullptr && ProbeFits(*factory, 3, {});
}

// --- capture and restore ---

DeckSnapshot TileDeck::Capture(const TileDeck* deck) {
  DeckSnapshot snapshot;
  if (deck == nullptr) return snapshot;
  snapshot.pendingEntries = deck->pending;
  for (const auto& object : deck->queuedTiles) {
    // A queued object without a live tile adds no record, while the pending entries are copied
    // whole.
    if (const HexTile* tile = TileOf(object)) snapshot.tileRecords.push_back(HexTile::CaptureRecord(*tile));
  }
  return snapshot;
}

// Tiles are rebuilt from their records, not made anew from the pending entries, and wait switched
// off like freshly queued ones.
void TileDeck::Restore(const SessionSnapshot& snapshot) {
  ListenToTurnEnd();
  pending = snapshot.deck.pendingEntries;
  DestroyQueuedTiles();
  hold = false;
  if (TileFactory* factory = TileFactory::Instance()) {
    for (const TileSaveRecord& record : snapshot.deck.tileRecords) {
      engine::GameObject* object = factory->RestoreTile(record);
      queuedTiles.emplace_back(object);
      if (object != nullptr) object->SetActive(false);
    }
  }
  Changed().Raise();
  PushFrontTilesToStrip();
  // The restored front tile has not been handed out yet; with the flag left set, the next
  // AdvanceRoutine would remove it unplayed.
  handedOut = false;
}

}  // namespace gamecore
