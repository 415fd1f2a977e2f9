// The event objectives of the tutorial levels: Objective16, 24, 25, 26, 27 and 28.
#include <memory>
#include <vector>

#include "engine/coro/waits.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/counting_objectives.h"
#include "gamecore/economy/objective16.h"
#include "gamecore/economy/objective24.h"
#include "gamecore/economy/objective25.h"
#include "gamecore/economy/objective26.h"
#include "gamecore/economy/objective27.h"
#include "gamecore/economy/objective28.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {
namespace {

using TileListener = engine::Delegate<void(HexTile*)>;
using Listener = engine::Delegate<void()>;

// Drives one-shot objectives from game events. Setup takes the HUD entry, adds a listener and
// normally draws the row; Cleanup removes that same listener, and Complete runs the base
// completion before paying the reward. Placed tiles, an advanced round or a switched-off feature
// bring completion about. Two of the classes also put out board markers, which their Cleanup has
// to give back. Listeners are bound to this, so a Setup needs its matching Cleanup before the
// object goes away.
constexpr int kObjective16TileKind = 2;
constexpr int kObjective26ObjectKind = 2;
constexpr int kObjective28TileKind = 8;

}  // namespace

// --- Objective16 ---

void Objective16::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective16::OnTilePlaced>(this));
  ListenForLanguage();
  RenderEntry();
  // Cleared before the routine starts: an earlier Cleanup leaves the flag set, and the routine
  // ends as soon as it sees it.
  stopped_ = false;
  // The routine's parameter is a weak_ptr, so the running coroutine does not keep the objective
  // alive. shared_from_this needs the objective to be owned by a shared_ptr already.
  auto self = std::static_pointer_cast<Objective16>(shared_from_this());
  routine_ = CoroutineRunner::Run(FitMarkerRoutine(self));
}

void Objective16::Cleanup() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective16::OnTilePlaced>(this));
  StopListeningForLanguage();
  // Set in addition to stopping the coroutine, so a routine that still resumed would return before
  // placing a marker.
  stopped_ = true;
  if (routine_ != nullptr) {
    if (routine_->IsRunning()) CoroutineRunner::Stop(routine_);
    routine_.reset();
  }
  // Released after the routine has been stopped, so no marker can be added behind this call.
  ReleaseMarkers(Markers);
}

void Objective16::Complete() {
  ObjectiveBase::Complete();
  PayReward();
}

void Objective16::OnTilePlaced(HexTile* tile) {
  if (tile != nullptr && tile->kind == kObjective16TileKind) Complete();
}

// Looks once per frame for a tile in hand, marks each of its fit cells and ends. The markers are
// placed once: a different tile taken up later does not move them, and a held tile without fit
// cells ends the routine with no markers.
engine::Coroutine Objective16::FitMarkerRoutine(std::weak_ptr<Objective16> self) {
  for (;;) {
    std::shared_ptr<Objective16> objective = self.lock();
    if (objective == nullptr || objective->stopped_) co_return;
    const PlacementController* controller = PlacementController::Instance();
    HexTile* held = controller != nullptr ? controller->HeldTile.Get() : nullptr;
    if (held != nullptr) {
      for (const HexCell cell : held->GetFitCells()) PlaceMarkerOnCell(objective->Markers, cell);
      co_return;
    }
    // The strong reference is dropped before suspending. Kept across the wait, it would hold the
    // objective alive for as long as no tile is in hand.
    objective.reset();
    co_await engine::NextFrame();
  }
}

// --- Objective24 ---

void Objective24::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  SessionController::RoundAdvanced().Add(Listener::Member<&Objective24::OnRoundStarted>(this));
  ListenForLanguage();
  RenderEntry();
}

void Objective24::Cleanup() {
  SessionController::RoundAdvanced().Remove(Listener::Member<&Objective24::OnRoundStarted>(this));
  StopListeningForLanguage();
}

void Objective24::Complete() {
  // Set before anything else, because each advanced round starts its own QuietBoardRoutine. If two
  // rounds advance while the board is busy, the first routine completes the objective and the
  // second finds this flag and pays nothing.
  completed_ = true;
  ObjectiveBase::Complete();
  PayReward();
}

void Objective24::OnRoundStarted() {
  CoroutineRunner::Run(QuietBoardRoutine(std::static_pointer_cast<Objective24>(shared_from_this())));
}

// Waits frame by frame until the board is quiet; a missing session ends the wait too. Cleanup does
// not stop this routine, so after the wait it checks that the objective still exists, is not
// completed and still has its HUD entry.
engine::Coroutine Objective24::QuietBoardRoutine(std::weak_ptr<Objective24> self) {
  for (;;) {
    const SessionController* session = SessionController::Instance();
    if (session == nullptr || session->IsBoardQuiet()) break;
    co_await engine::NextFrame();
  }
  std::shared_ptr<Objective24> objective = self.lock();
  if (objective != nullptr && !objective->completed_ && objective->Entry.Get() != nullptr) objective->Complete();
}

// --- Objective25 ---

void Objective25::Complete() {
  ObjectiveBase::Complete();
  PayReward();
}

// --- Objective26 ---

void Objective26::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective26::OnTilePlaced>(this));
  ListenForLanguage();
  RenderEntry();
}

void Objective26::Cleanup() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective26::OnTilePlaced>(this));
  StopListeningForLanguage();
}

void Objective26::Complete() {
  ObjectiveBase::Complete();
  PayReward();
}

// Looks up the board object on the cell the tile now occupies. An empty cell, or an object of
// another kind, leaves the objective open.
void Objective26::OnTilePlaced(HexTile* tile) {
  if (tile == nullptr) return;
  const BoardObject* object = HexGridRegistry::ObjectAt(tile->Cell()).Get();
  if (object != nullptr && object->kind == kObjective26ObjectKind) Complete();
}

// --- Objective27 ---

void Objective27::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  // Complete itself is the listener, so the first such event completes the objective without a
  // further condition.
  GameplayEventHub::FeatureSwitchedOff().Add(Listener::Member<&Objective27::Complete>(this));
  ListenForLanguage();
  RenderEntry();
}

void Objective27::Cleanup() {
  GameplayEventHub::FeatureSwitchedOff().Remove(Listener::Member<&Objective27::Complete>(this));
  StopListeningForLanguage();
}

void Objective27::Complete() {
  ObjectiveBase::Complete();
  PayReward();
}

// --- Objective28 ---

void Objective28::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective28::OnTilePlaced>(this));
  ListenForLanguage();
  if (Objective13::CountFiredPowers() > 0) {
    // Already done before it was asked: it leaves at once and keeps no listener, so a later
    // placement cannot pay for it.
    ObjectiveRegistry::Remove(*this);
    Cleanup();
    return;
  }
  RenderEntry();
  // The references are copied first, so the loop does not walk the registry's own list while
  // markers are being placed. Tiles that no longer exist come back as null and are skipped.
  std::vector<engine::Ref<HexTile>> tiles(HexGridRegistry::GetTiles().begin(), HexGridRegistry::GetTiles().end());
  for (const auto& ref : tiles) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr || tile->kind != kObjective28TileKind) continue;
    PlaceMarker(Markers, tile->GetTransform().Position() +
                             engine::Vector3::Up() * economy_names::kObjective28MarkerHeight);
  }
}

void Objective28::Cleanup() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective28::OnTilePlaced>(this));
  StopListeningForLanguage();
  ReleaseMarkers(Markers);
}

void Objective28::Complete() {
  ObjectiveBase::Complete();
  PayReward();
}

// Which tile was placed does not matter: the placement only prompts a new count of fired powers.
void Objective28::OnTilePlaced(HexTile* /*tile*/) {
  if (Objective13::CountFiredPowers() != 0) Complete();
}

}  // namespace gamecore
