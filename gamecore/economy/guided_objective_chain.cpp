// The guided chain's seven steps: Objective19 -> 17 -> 18 -> 21 -> 22 -> 20 -> 23.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/renderer.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/objective17.h"
#include "gamecore/economy/objective18.h"
#include "gamecore/economy/objective19.h"
#include "gamecore/economy/objective20.h"
#include "gamecore/economy/objective21.h"
#include "gamecore/economy/objective22.h"
#include "gamecore/economy/objective23.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace gamecore {
namespace {

using TileListener = engine::Delegate<void(HexTile*)>;
using Listener = engine::Delegate<void()>;
using Rule = PlacementController::PlacementRule;

// These numbers belong to different fields: the first is compared with a tile's kind, the next two
// with an edge's kind and the last with a board object's kind. kSharedSideKind is not compared
// with an edge at all but selects the network passed to GetNetworkMembers.
constexpr int kBuildingTileKind = 0;
constexpr int kNetworkSideKind = 4;
constexpr int kLevellingSideKind = 5;
constexpr int kSharedSideKind = 6;
constexpr int kBlockingObjectKind = 2;

void AddRule(const Rule& rule) {
  if (PlacementController* controller = PlacementController::Instance()) controller->AddPlacementRule(rule);
}

// Removal works by handing over a delegate equal to the one that was added, so Setup and Cleanup
// must name the same method on the same object. Without a controller both helpers do nothing.
void RemoveRule(const Rule& rule) {
  if (PlacementController* controller = PlacementController::Instance()) controller->RemovePlacementRule(rule);
}

void SetDeckHold(bool hold) {
  if (TileDeck* deck = TileDeck::Instance()) deck->SetHold(hold);
}

bool HasBlockingObject(HexCell cell) {
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  return object != nullptr && object->kind == kBlockingObjectKind;
}

// The side's own kind does not matter here; what counts is whether its kind-6 network has any
// members.
bool ReachesKind6(TileEdge& side) { return !side.GetNetworkMembers(kSharedSideKind, false).empty(); }

// Some kind-4 side of the candidate faces a live, unheld kind-0 tile (any kind of side when
// anyKind is set).
bool FacesBuildingTile(HexTile* candidate, bool anyKind) {
  if (candidate == nullptr) return false;
  for (const auto& side : candidate->edges) {
    TileEdge* s = side.Get();
    if (s == nullptr || (!anyKind && s->kind != kNetworkSideKind)) continue;
    HexTile* facing = OneTimeObjectiveBase::FacingTile(*s);
    if (OneTimeObjectiveBase::IsLiveUnheld(facing) && facing->kind == kBuildingTileKind) return true;
  }
  return false;
}

// Markers on the ring around the seeds where the guided pattern fits and no placed tile stands.
// The fit query may run a nested refresh (its results-ready raise); the markers placed before
// the query are released again, so only this refresh's own set remains.
void RefreshFitMarkers(OneTimeObjectiveBase::MarkerList& markers, const std::vector<HexCell>& seeds) {
  OneTimeObjectiveBase::ReleaseMarkers(markers);
  const std::vector<HexCell> ring = HexTile::ExpandCells(seeds, 1, false);
  PlacementFitIndex::Kinds pattern{};
  std::copy(economy_names::GuidedFitPattern.begin(), economy_names::GuidedFitPattern.end(), pattern.begin());
  const std::vector<HexCell> fit = PlacementFitIndex::CellsForPattern(pattern);
  OneTimeObjectiveBase::ReleaseMarkers(markers);
  if (fit.empty()) return;
  // Only cells found in both lists are marked. With a ring of A, B and C, a fit of B, C and D, and
  // a live tile on C, a single marker is placed, on B.
  for (const HexCell cell : ring) {
    if (std::find(fit.begin(), fit.end(), cell) == fit.end()) continue;
    if (OneTimeObjectiveBase::IsLiveUnheld(HexGridRegistry::TileAt(cell).Get())) continue;
    OneTimeObjectiveBase::PlaceMarkerOnCell(markers, cell);
  }
}

}  // namespace

// --- step 1: Objective19 ---

void Objective19::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective19::OnTilePlaced>(this));
  ListenForLanguage();
  RenderEntry();
}

// The delegates hold a plain pointer to this object, so each one added in Setup has to be removed
// here, or a later event would call into a destroyed step. The other steps follow the same
// pairing.
void Objective19::Cleanup() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective19::OnTilePlaced>(this));
  StopListeningForLanguage();
}

void Objective19::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  // The next step is added last, when this one is already completed and paid. The other steps hand
  // over in the same order, which keeps the chain strictly sequential.
  ObjectiveRegistry::Add(std::make_shared<Objective17>());
}

void Objective19::OnTilePlaced(HexTile* tile) {
  if (tile != nullptr && tile->kind == kBuildingTileKind) Complete();
}

// --- step 2: Objective17 ---

void Objective17::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective17::OnTilePlaced>(this));
  ListenForLanguage();
  RenderEntry();
  // The markers go on the cells around the first host's tile that hold neither a live tile nor a
  // blocking object. Without a host there are no markers, but the step still runs and its rule
  // still applies.
  if (UpgradeHost* host = FirstHost()) {
    if (HexTile* tile = UpgradeHost::TileOf(*host)) {
      for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
        if (IsLiveUnheld(HexGridRegistry::TileAt(cell).Get())) continue;
        if (HasBlockingObject(cell)) continue;
        PlaceMarkerOnCell(Markers, cell);
      }
    }
  }
  AddRule(Rule::Member<&Objective17::AllowsPlacement>(this));
}

void Objective17::Cleanup() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective17::OnTilePlaced>(this));
  StopListeningForLanguage();
  RemoveRule(Rule::Member<&Objective17::AllowsPlacement>(this));
  ReleaseMarkers(Markers);
}

void Objective17::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  ObjectiveRegistry::Add(std::make_shared<Objective18>());
}

// The rule looks at the candidate's kind-4 sides and not at the markers, so a cell without a
// marker is also allowed if such a side faces a kind-0 tile there.
bool Objective17::AllowsPlacement(HexTile* candidate) { return FacesBuildingTile(candidate, false); }

bool Objective17::JoinsKind6Network(HexTile& tile) {
  for (const auto& side : tile.edges) {
    TileEdge* s = side.Get();
    // A side with no tile opposite is skipped, so a kind-6 network counts only if it is reached
    // through a side that actually touches a neighbour. Objective18 uses the same test for its own
    // completion.
    if (s == nullptr || FacingTile(*s) == nullptr) continue;
    if (ReachesKind6(*s)) return true;
  }
  return false;
}

void Objective17::OnTilePlaced(HexTile* tile) {
  if (tile != nullptr && JoinsKind6Network(*tile)) Complete();
}

// --- step 3: Objective18 ---

void Objective18::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective18::OnTilePlaced>(this));
  ListenForLanguage();
  RenderEntry();
  // Several tiles can face the same empty cell. Remembering the marked cells gives each one a
  // single marker, however many sides point at it.
  std::vector<HexCell> marked;
  // The loop walks a copy of the registry's references, so its iterators stay valid whatever
  // happens to the registry while networks are queried and markers are spawned. Each reference is
  // resolved again when its turn comes.
  std::vector<engine::Ref<HexTile>> tiles(HexGridRegistry::GetTiles().begin(), HexGridRegistry::GetTiles().end());
  for (const auto& ref : tiles) {
    HexTile* tile = ref.Get();
    if (tile == nullptr || !tile->IsActive()) continue;
    for (const auto& side : tile->edges) {
      TileEdge* s = side.Get();
      // A cell qualifies only through a kind-4 side that is still open and, by the next test,
      // already reaches a kind-6 network. A tile placed there can then extend that network.
      if (s == nullptr || s->FacesActiveTile() || s->kind != kNetworkSideKind) continue;
      if (!ReachesKind6(*s)) continue;
      const std::optional<HexCell> cell = s->GetFacingCell();
      if (!cell || std::find(marked.begin(), marked.end(), *cell) != marked.end()) continue;
      if (HasBlockingObject(*cell)) continue;
      PlaceMarkerOnCell(Markers, *cell);
      marked.push_back(*cell);
    }
  }
  // The rule reads Markers to decide which cells are allowed, so the markers are placed before it
  // takes effect.
  AddRule(Rule::Member<&Objective18::AllowsPlacement>(this));
}

void Objective18::Cleanup() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective18::OnTilePlaced>(this));
  StopListeningForLanguage();
  RemoveRule(Rule::Member<&Objective18::AllowsPlacement>(this));
  ReleaseMarkers(Markers);
}

void Objective18::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  ObjectiveRegistry::Add(std::make_shared<Objective21>());
}

bool Objective18::AllowsPlacement(HexTile* candidate) {
  if (candidate == nullptr) return false;
  for (const auto& marker : Markers) {
    const engine::GameObject* m = marker.Get();
    if (m == nullptr) continue;
    // Markers are stored as plain objects without their cell, so the cell is worked out again from
    // the world position, using x and z. Moving a marker would therefore also move the cell that
    // the rule allows.
    const engine::Vector3 position = m->GetTransform().Position();
    int x = 0;
    int y = 0;
    HexGridRegistry::WorldToCell(position.x, position.z, x, y);
    if (HexCell{x, y} != candidate->Cell()) continue;
    for (const auto& side : candidate->edges) {
      TileEdge* s = side.Get();
      if (s == nullptr || s->kind != kNetworkSideKind || !s->FacesActiveTile()) continue;
      // The network is looked up from the neighbour's side, since the candidate is still being
      // placed. The candidate's side only has to be of kind 4 and face an active tile.
      TileEdge* facing = s->GetFacingEdge();
      if (facing != nullptr && ReachesKind6(*facing)) return true;
    }
  }
  return false;
}

void Objective18::OnTilePlaced(HexTile* tile) {
  if (tile != nullptr && Objective17::JoinsKind6Network(*tile)) Complete();
}

// --- step 4: Objective21 ---

void Objective21::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  PlacementFitIndex::ResultsReady().Add(Listener::Member<&Objective21::RefreshMarkers>(this));
  GameplayEventHub::FreeUpgradePoint().Add(Listener::Member<&Objective21::OnFreePointGranted>(this));
  ListenForLanguage();
  RenderEntry();
  AddRule(Rule::Member<&Objective21::AllowsPlacement>(this));
  // Comes after the subscription, so the fit query started here can raise ResultsReady and run
  // RefreshMarkers a second time inside this call. RefreshFitMarkers is written to cope with that
  // nesting.
  RefreshMarkers();
}

void Objective21::Cleanup() {
  PlacementFitIndex::ResultsReady().Remove(Listener::Member<&Objective21::RefreshMarkers>(this));
  GameplayEventHub::FreeUpgradePoint().Remove(Listener::Member<&Objective21::OnFreePointGranted>(this));
  StopListeningForLanguage();
  RemoveRule(Rule::Member<&Objective21::AllowsPlacement>(this));
  ReleaseMarkers(Markers);
}

void Objective21::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  // The deck stays on hold throughout the next step and is released when Objective22 completes, so
  // the two calls have to stay paired.
  SetDeckHold(true);
  ObjectiveRegistry::Add(std::make_shared<Objective22>());
}

// More lenient than the rule of Objective17: a side of any kind may face the kind-0 tile.
bool Objective21::AllowsPlacement(HexTile* candidate) { return FacesBuildingTile(candidate, true); }

void Objective21::OnFreePointGranted() {
  // The event does not say which host received the point, so all registered hosts are searched. A
  // single one with a non-zero number of free points completes the step.
  int count = 0;
  for (const auto& host : UpgradeHost::HostRegistry()) {
    if (const UpgradeHost* h = host.Get(); h != nullptr && h->FreePoints() != 0) ++count;
  }
  if (count > 0) Complete();
}

void Objective21::RefreshMarkers() {
  std::vector<HexCell> seeds;
  if (UpgradeHost* host = FirstHost()) {
    if (const HexTile* tile = UpgradeHost::TileOf(*host)) seeds.push_back(tile->Cell());
  }
  // Without a host tile there is nothing to build a ring around, so the old markers are dropped
  // and the fit query is not run.
  if (seeds.empty()) {
    ReleaseMarkers(Markers);
    return;
  }
  RefreshFitMarkers(Markers, seeds);
}

// --- steps 5 and 7: the emphasised host ---

void Objective22::EmphasiseFirstHost(bool on, engine::Ref<engine::GameObject>* pointer) {
  UpgradeHost* host = FirstHost();
  if (host == nullptr) return;
  engine::GameObject& object = host->GetGameObject();
  if (auto* swapper = object.GetComponentInChildren<RendererMaterialSwapper>(true)) {
    std::vector<engine::Ref<engine::Renderer>> renderers;
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(false)) {
      renderers.emplace_back(renderer);
    }
    swapper->SetEmphasis(on, renderers);
  }
  // This does not depend on the swapper: a host without one still gets its pointer.
  if (on && pointer != nullptr) {
    *pointer = engine::Ref<engine::GameObject>(SpawnMarker(object.GetTransform().Position()));
  }
}

namespace {

void ReleasePointer(engine::Ref<engine::GameObject>& pointer) {
  if (!UpgradeHost::HostRegistry().empty()) Objective22::EmphasiseFirstHost(false, nullptr);
  if (engine::GameObject* live = pointer.Get()) live->SetActive(false);
  // Clearing the reference makes a repeated release harmless for the pointer, because Get then
  // finds nothing to deactivate.
  pointer = {};
}

}  // namespace

// --- step 5: Objective22 ---

void Objective22::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  GameplayEventHub::UpgradeApplied().Add(Listener::Member<&Objective22::OnFreePointSpent>(this));
  ListenForLanguage();
  EmphasiseFirstHost(true, &Pointer);
  RenderEntry();
}

void Objective22::Cleanup() {
  ReleasePointer(Pointer);
  GameplayEventHub::UpgradeApplied().Remove(Listener::Member<&Objective22::OnFreePointSpent>(this));
  StopListeningForLanguage();
}

void Objective22::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  // Lifts the hold that Objective21 set on completion, so that tiles can be drawn again for the
  // next step.
  SetDeckHold(false);
  ObjectiveRegistry::Add(std::make_shared<Objective20>());
}

// Completion is judged by granted rewards and not by a drop in free points: one host whose tile
// has a granted count of 1 or more is enough. Hosts without a tile or without rewards are passed
// over.
void Objective22::OnFreePointSpent() {
  int count = 0;
  for (const auto& host : UpgradeHost::HostRegistry()) {
    const UpgradeHost* h = host.Get();
    if (h == nullptr) continue;
    const HexTile* tile = UpgradeHost::TileOf(*h);
    if (tile == nullptr) continue;
    const TileRewards* rewards = tile->GetGameObject().GetComponentInChildren<TileRewards>(true);
    if (rewards != nullptr && rewards->GrantedCount() >= 1) ++count;
  }
  if (count > 0) Complete();
}

// --- step 6: Objective20 ---

void Objective20::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  PlacementFitIndex::ResultsReady().Add(Listener::Member<&Objective20::RefreshMarkers>(this));
  // The event is tied directly to Complete with no further test, so a level raised in any group
  // finishes the step, wherever the markers are.
  GameplayEventHub::GroupLevelRaised().Add(Listener::Member<&Objective20::Complete>(this));
  ListenForLanguage();
  RenderEntry();
  // Markers are set before the rule is added because the rule treats an empty list as permission
  // to place anywhere.
  RefreshMarkers();
  AddRule(Rule::Member<&Objective20::AllowsPlacement>(this));
  if (TileDeck* deck = TileDeck::Instance()) deck->DiscardUntilKind5Side();
}

void Objective20::Cleanup() {
  PlacementFitIndex::ResultsReady().Remove(Listener::Member<&Objective20::RefreshMarkers>(this));
  GameplayEventHub::GroupLevelRaised().Remove(Listener::Member<&Objective20::Complete>(this));
  StopListeningForLanguage();
  RemoveRule(Rule::Member<&Objective20::AllowsPlacement>(this));
  ReleaseMarkers(Markers);
}

void Objective20::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  // Holds the deck again for the last step; Objective23 releases it on completion.
  SetDeckHold(true);
  ObjectiveRegistry::Add(std::make_shared<Objective23>());
}

bool Objective20::AllowsPlacement(HexTile* candidate) {
  // When the pattern fits nowhere there are no markers, and every placement is then allowed so
  // that this step cannot block the board.
  if (Markers.empty()) return true;
  if (candidate == nullptr) return false;
  for (const auto& side : candidate->edges) {
    TileEdge* s = side.Get();
    if (s == nullptr) continue;
    HexTile* neighbour = FacingTile(*s);
    if (!IsLiveUnheld(neighbour)) continue;
    // The neighbour's sides decide, not the candidate's. A candidate on cell (4, 2) is allowed if
    // a kind-5 side of a live neighbour faces (4, 2); if that neighbour's only kind-5 side faces
    // another cell, it does not help.
    for (const auto& other : neighbour->edges) {
      TileEdge* u = other.Get();
      if (u == nullptr || u->kind != kLevellingSideKind) continue;
      const std::optional<HexCell> cell = u->GetFacingCell();
      if (cell && *cell == candidate->Cell()) return true;
    }
  }
  return false;
}

void Objective20::RefreshMarkers() {
  std::vector<HexCell> seeds;
  for (const auto& ref : HexGridRegistry::GetTiles()) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr || tile->edges.empty()) continue;
    // Only a tile's first side is examined, so a tile becomes a seed when that side is of kind 5,
    // whatever its other sides are.
    const TileEdge* first = tile->edges.front().Get();
    if (first != nullptr && first->kind == kLevellingSideKind) seeds.push_back(tile->Cell());
  }
  RefreshFitMarkers(Markers, seeds);
}

// --- step 7: Objective23 ---

void Objective23::Setup(ObjectiveHudEntry* entry) {
  TakeEntry(entry);
  // This is the selection panel's own event, not the event of the same name on GameplayEventHub
  // that Objective22 listens to. The two must not be swapped.
  UpgradeSelectionPanel::UpgradeApplied().Add(Listener::Member<&Objective23::Complete>(this));
  ListenForLanguage();
  Objective22::EmphasiseFirstHost(true, &Pointer);
  RenderEntry();
}

void Objective23::Cleanup() {
  ReleasePointer(Pointer);
  UpgradeSelectionPanel::UpgradeApplied().Remove(Listener::Member<&Objective23::Complete>(this));
  StopListeningForLanguage();
}

void Objective23::Complete() {
  ObjectiveBase::Complete();
  PayReward();
  // Ends the hold set by Objective20. No further step is added, so the chain stops here.
  SetDeckHold(false);
}

}  // namespace gamecore
