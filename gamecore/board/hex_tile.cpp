// HexTile: cell, identity, registration, connector groups, decorations, save and restore, and
// the board's static cell operations.
#include "gamecore/board/hex_tile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/side_pattern.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_generator.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/goal_type.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/tile_marker.h"

namespace gamecore {
namespace {

constexpr int kDefaultClearRadius = 6;
constexpr float kAttachmentHeight = 45.0f;  // local height of an attachment above its tile

// Both values live in one struct so that Reset can put them back to their defaults by assigning a
// fresh ClassState.
struct ClassState {
  int clearRadius = kDefaultClearRadius;
  int idCounter = 0;
};

// A function-local static is built on first use, so the state is ready even when another file's
// static initialiser is the first to ask for it.
ClassState& Statics() {
  static ClassState state;
  return state;
}

}  // namespace

// --- cell and registration ---

void HexTile::SetCell(HexCell cell) {
  // CompletePending runs before the write, in the same order as in CacheEdges, SetActive and
  // CacheRotationOnEdges. Keep it ahead of each change to the tile's state.
  PlacementFitIndex::CompletePending();
  // The old cell must be saved first: MoveTile reads the new cell from the tile and needs the
  // previous one to find the entry it moves.
  const HexCell from = cell_;
  cell_ = cell;
  HexGridRegistry::MoveTile(*this, from);
}

void HexTile::Awake() { HideAllVisuals(); }

// Runs on each enable, not just the first, so a tile that was switched off registers again and
// rebuilds its edge list.
void HexTile::OnEnable() {
  HexGridRegistry::RegisterTile(this);
  CacheEdges();
}

// Numbering waits until Start, so a tile restored from a record before then already has a non-zero
// id and keeps it.
void HexTile::Start() { AssignIdAndAttachments(); }

void HexTile::OnDisable() { HexGridRegistry::UnregisterTile(this); }

// The goal is cleared only while the slot is still alive, since it may be destroyed before the
// tile.
void HexTile::OnDestroy() {
  if (GoalSlot* slot = goalSlot.Get()) slot->ClearGoal();
}

void HexTile::CacheEdges() {
  PlacementFitIndex::CompletePending();
  edges.clear();
  for (TileEdge* edge : GetGameObject().GetComponentsInChildren<TileEdge>(true)) {
    // An edge component replaced this frame is still there until the frame ends: its successor
    // on the same object takes its place.
    if (!edge->IsPendingDestroy()) edges.emplace_back(edge);
  }
}

// Dead edge references are skipped, so the result can be smaller than the length of the edge list
// even if all sides share one kind.
int HexTile::CountEdgesOfKind(int k) const {
  int count = 0;
  for (const auto& edge : edges) {
    if (const TileEdge* e = edge.Get(); e != nullptr && e->Kind() == ToEdgeKind(k)) ++count;
  }
  return count;
}

std::vector<HexCell> HexTile::GetNeighbourCells() const { return NeighbourCellsOf(cell_); }

// --- identity, state and transform ---

void HexTile::SetActive(bool value) {
  PlacementFitIndex::CompletePending();
  active = value;
  if (engine::GameObject* visual = activeVisual.Get()) visual->SetActive(value);
  // A coroutine needs its host active in the hierarchy; a tile restored while hidden gets its
  // sides dressed by the visual set-up when it is shown.
  if (value && GetGameObject().ActiveInHierarchy()) StartCoroutine(ActivationRoutine());
}

engine::Coroutine HexTile::ActivationRoutine() {
  co_await engine::NextFrame();
  RefreshSideVisuals();
}

// Id 0 means not assigned, so the counter is raised before it is read: with the counter at 7 the
// tile gets 8, and the first tile after a reset gets 1. A second call changes nothing, because the
// id is then set and ShowAttachment keeps an instance that is alive.
void HexTile::AssignIdAndAttachments() {
  if (id == 0) {
    Statics().idCounter = Statics().idCounter + 1;
    id = Statics().idCounter;
  }
  if (attachmentA) ShowAttachmentA();
  if (attachmentB) ShowAttachmentB();
}

namespace {

// Creates the attachment at most once: a living instance is returned as it is, and an invalid
// prefab leaves the reference alone. The new object becomes a child of the tile, so its height is
// set in local space and it follows the tile's moves and rotation.
engine::GameObject* ShowAttachment(HexTile& tile, engine::Ref<engine::GameObject>& instance, engine::PrefabRef prefab) {
  if (instance.IsAlive() || !prefab.IsValid()) return instance.Get();
  engine::GameObject* made = engine::Instantiate(prefab, &tile.GetGameObject());
  if (made != nullptr) made->GetTransform().SetLocalPosition({0.0f, kAttachmentHeight, 0.0f});
  instance = made;
  return made;
}

}  // namespace

// Without a hub nothing is created, but the attachmentA flag stays as it was, so a later call can
// still show the attachment.
void HexTile::ShowAttachmentA() {
  if (const AssetReferenceHub* hub = AssetReferenceHub::Instance()) ShowAttachment(*this, attachmentAInstance, hub->attachmentPrefabA);
}

void HexTile::ShowAttachmentB() {
  if (const AssetReferenceHub* hub = AssetReferenceHub::Instance()) ShowAttachment(*this, attachmentBInstance, hub->attachmentPrefabB);
}

void HexTile::SyncTransformToCell() {
  // An empty lastApplied_ equals no cell, so the first call positions the tile even at the default
  // cell. RestoreFromRecord writes the position without setting lastApplied_, so the first sync
  // after it may write the same position again.
  if (lastApplied_ == cell_) return;
  lastApplied_ = cell_;
  GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell_));
}

// Each edge holds its own copy of the rotation, so this has to run again after the tile turns.
// RestoreFromRecord calls it as its last step for that reason.
void HexTile::CacheRotationOnEdges() {
  PlacementFitIndex::CompletePending();
  const engine::Quaternion rotation = GetTransform().Rotation();
  for (const auto& edge : edges) {
    if (TileEdge* e = edge.Get()) e->SetCachedRotation(rotation);
  }
}

bool HexTile::IsHeld(const engine::Ref<HexTile>& tile) {
  const PlacementController* controller = PlacementController::Instance();
  // With no controller the answer is false even for a null reference, unlike the case of a
  // controller that holds nothing.
  if (controller == nullptr) return false;
  if (tile == controller->HeldTile) return true;
  for (const auto& member : controller->HeldGroup) {
    if (member == tile) return true;
  }
  return false;
}

// --- groups and networks ---

void HexTile::JoinGroup(bool preview) {
  // Gives the tile the shortest path to a source that a neighbour can offer, then passes it on
  // through PropagateGroup. Only the committed lists need the pending work finished first; the
  // preview lists change without it.
  if (!preview) PlacementFitIndex::CompletePending();
  TileList& own = GroupList(preview);
  // A tile that has a path keeps it, even if a shorter one has appeared. To join afresh, its list
  // must be emptied first.
  if (!own.empty()) return;
  // A tile with a Universal edge is itself a source: its path is just itself, length 1, and no
  // neighbour is consulted.
  if (CountEdgesOfKind(ToInt(EdgeKind::Universal)) > 0) {
    own.emplace_back(this);
    return;
  }
  if (CountEdgesOfKind(ToInt(EdgeKind::Connector)) == 0) return;
  TileEdge* best = nullptr;
  // Starts above any real path length, so the first neighbour with a path is accepted.
  std::size_t bestLength = std::numeric_limits<int>::max();
  for (const auto& edge : edges) {
    TileEdge* e = edge.Get();
    if (e == nullptr || e->Kind() != EdgeKind::Connector) continue;
    HexTile* n = e->GetFacingTile();
    if (n == nullptr) continue;
    const std::size_t length = n->GroupList(preview).size();
    // Length 0 means the neighbour is in no group and has nothing to offer. Example: neighbours
    // with lengths 3 (id 9), 3 (id 4) and 2 (id 12) are taken in turn, the second by its lower id
    // and the third by its shorter path.
    if (length == 0 || length > bestLength) continue;
    if (length == bestLength && best != nullptr) {
      // Ties go to the neighbour with the lower id.
      const HexTile* current = best->GetFacingTile();
      if (current != nullptr && current->GetId() < n->GetId()) continue;
    }
    best = e;
    bestLength = length;
  }
  if (best == nullptr) return;
  HexTile* n = best->GetFacingTile();
  if (n == nullptr) return;
  const TileList path = n->GroupList(preview);
  own.insert(own.end(), path.begin(), path.end());
  // The tile goes in front of the neighbour's path: a neighbour with [B, S] gives this tile [this,
  // B, S], so the source stays last.
  own.insert(own.begin(), engine::Ref<HexTile>(this));
  PropagateGroup(preview);
}

// Offers this tile's path to its connector neighbours and recurses into those that took it. The
// tile's own path must be filled before the call. The recursion ends because each write fills an
// empty list or makes one strictly shorter.
void HexTile::PropagateGroup(bool preview) {
  if (!preview) PlacementFitIndex::CompletePending();
  const std::size_t b = GroupList(preview).size();
  // The loop runs over a copy, so a rebuild of edges further down the recursion cannot invalidate
  // it.
  const auto edgesNow = edges;
  for (const auto& edge : edgesNow) {
    TileEdge* e = edge.Get();
    if (e == nullptr || e->Kind() != EdgeKind::Connector) continue;
    HexTile* n = e->GetFacingTile();
    if (n == nullptr) continue;
    TileList& theirs = n->GroupList(preview);
    // A path through this tile would have b + 1 entries, so only an empty or longer one is
    // replaced. With b = 2, a neighbour of length 4 is cut to 3, while one of length 3 keeps its
    // route.
    if (theirs.empty() || theirs.size() > b + 1) {
      TileList path = GroupList(preview);
      path.insert(path.begin(), engine::Ref<HexTile>(n));
      theirs = std::move(path);
      n->PropagateGroup(preview);
    }
  }
}

// Overwriting each registered tile's preview path with its committed one drops what an earlier
// preview added. This tile then joins in preview mode, which leaves the committed lists untouched.
void HexTile::RebuildPreviewGroups() {
  for (const auto& entry : HexGridRegistry::GetTiles()) {
    if (HexTile* t = entry.Get()) t->groups.previewGroup = t->groups.committedGroup;
  }
  JoinGroup(true);
}

// Depth-first walk over connector edges. The list is both the result and the record of visited
// tiles: each tile enters it before its neighbours are looked at, which is what ends the walk on a
// ring of tiles. Start with an empty list to get the whole network.
void HexTile::CollectConnected(TileList& list) {
  list.emplace_back(this);
  const auto edgesNow = edges;
  for (const auto& edge : edgesNow) {
    TileEdge* e = edge.Get();
    if (e == nullptr || e->Kind() != EdgeKind::Connector) continue;
    HexTile* facing = e->GetFacingTile();
    if (facing == nullptr) continue;
    bool known = false;
    for (const auto& member : list) known = known || member.Get() == facing;
    if (!known) facing->CollectConnected(list);
  }
}

// Works in two passes, because SetStateFor needs the complete list of featured tiles. The first
// pass resets the swappers and gathers that list, the second applies it.
void HexTile::RefreshNetworkMaterials() {
  if (CountEdgesOfKind(ToInt(EdgeKind::Connector)) == 0) return;
  TileList network;
  CollectConnected(network);
  TileList featured;
  std::vector<engine::Ref<MaterialSwapper>> swappers;
  for (const auto& entry : network) {
    HexTile* t = entry.Get();
    MaterialSwapper* swapper = nullptr;
    if (t != nullptr) {
      const TileFeature* feature = t->GetComponent<TileFeature>();
      // A feature that is switched off marks no path.
      if ((t->kind == 1 || t->kind == 6) && feature != nullptr && feature->IsSwitchedOn()) featured.push_back(entry);
      swapper = t->GetGameObject().GetComponentInChildren<MaterialSwapper>(false);
      if (swapper != nullptr) swapper->ResetState();
    }
    // A tile without a swapper still adds a null entry, so that swappers[i] belongs to network[i]
    // in the second pass.
    swappers.emplace_back(swapper);
  }
  for (std::size_t i = 0; i < network.size(); ++i) {
    HexTile* t = network[i].Get();
    MaterialSwapper* swapper = swappers[i].Get();
    if (t != nullptr && swapper != nullptr) swapper->SetStateFor(*t, featured);
  }
}

// --- fit and pattern queries ---

namespace {

// Reads the kinds in edge order. Sides with no living edge keep the default value, and surplus
// edges are ignored.
PlacementFitIndex::Kinds EdgeKindsOf(const HexTile& tile) {
  PlacementFitIndex::Kinds kinds{};
  for (std::size_t i = 0; i < kinds.size() && i < tile.edges.size(); ++i) {
    if (const TileEdge* e = tile.edges[i].Get()) kinds[i] = e->kind;
  }
  return kinds;
}

}  // namespace

// Builds the full cell list just to test it for emptiness, so a caller that also needs the cells
// should call GetFitCells once instead.
bool HexTile::CanFitAnywhere() const { return !GetFitCells().empty(); }

std::vector<HexCell> HexTile::GetFitCells() const {
  PlacementFitIndex::Kinds kinds = EdgeKindsOf(*this);
  return PlacementFitIndex::CellsForPattern(kinds);
}

// Compares the tiles after folding six of the edge kinds into Plain, on local copies. A Network4
// side and a Plain side in the same place therefore count as equal, while Connector and Universal
// sides still tell patterns apart. Equality is decided by the hash codes of the two patterns.
bool HexTile::HasSamePatternAs(const HexTile& a, const HexTile& b) {
  const auto folded = [](const HexTile& t) {
    PlacementFitIndex::Kinds kinds = EdgeKindsOf(t);
    for (auto& k : kinds) {
      switch (ToEdgeKind(k)) {
        case EdgeKind::K0:
        case EdgeKind::Network4:
        case EdgeKind::Network5:
        case EdgeKind::Both:
        case EdgeKind::K7:
        case EdgeKind::K8: k = ToInt(EdgeKind::Plain); break;
        default: break;
      }
    }
    return SidePattern(kinds);
  };
  return folded(a).GetHashCode() == folded(b).GetHashCode();
}

// Only sides that face an active tile lose their caps; open sides keep them.
void HexTile::RemoveJoinedSideCaps() {
  const auto edgesNow = edges;
  for (const auto& edge : edgesNow) {
    TileEdge* e = edge.Get();
    if (e != nullptr && e->FacesActiveTile()) e->RemoveSideCaps();
  }
}

// --- decoration ---

namespace {

void ShowEntry(const VisualVariant& entry, bool shown) {
  for (const auto& object : entry.objects) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
  }
}

void HideRow(const std::vector<VisualVariant>& row) {
  for (const auto& entry : row) ShowEntry(entry, false);
}

void HideTable(const SideVariantTable& table) {
  for (const auto& row : table) HideRow(row);
}

// Returns null for a side outside the table, and EntryOf accepts a null row, so the two can be
// chained without checks in between.
const std::vector<VisualVariant>* RowOf(const SideVariantTable& table, int side) {
  if (side < 0 || static_cast<std::size_t>(side) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(side)];
}

// An index of -1, the value for no choice, also gives null.
const VisualVariant* EntryOf(const std::vector<VisualVariant>* row, int index) {
  if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->size()) return nullptr;
  return &(*row)[static_cast<std::size_t>(index)];
}

// Draws a whole-tile decoration until an eligible one comes up. A pool without an eligible
// entry is refused before the first draw: the loop would never end.
int DrawTileVariant(const std::vector<VisualVariant>& pool, bool allSidesThemed, const char* poolName) {
  bool eligible = false;
  // A special entry is eligible only when all sides carry the theme; an ordinary one always is.
  for (const auto& entry : pool) eligible = eligible || !entry.special || allSidesThemed;
  if (!eligible) {
    throw std::logic_error(std::string("HexTile::ChooseTileVariant: ") + poolName +
                           (pool.empty() ? " is empty" : " has only special entries") +
                           "; the tile's decoration tables are invalid.");
  }
  const auto length = static_cast<std::int32_t>(pool.size());
  // A refused entry costs another draw, so how far the random sequence advances depends on the
  // pool and on the draws themselves.
  int index = XorShiftRandom::Range(length);
  while (pool[static_cast<std::size_t>(index)].special && !allSidesThemed) index = XorShiftRandom::Range(length);
  return index;
}

}  // namespace

// Covers the tables of kinds 4 and 5 only. The side tables for kinds 2, 3 and 6 are switched by
// RefreshSideVisual alone.
void HexTile::HideAllVisuals() {
  HideTable(kind4SideBase);
  HideTable(kind4SideVariants);
  HideTable(kind5SideBase);
  HideTable(kind5SideVariants);
  HideRow(kind4TileVariants);
  HideRow(kind5TileVariants);
}

void HexTile::ChooseTileVariant(int themeKind) {
  // Both pools are hidden first, so switching from one theme to the other leaves no entry of the
  // old one showing.
  HideRow(kind5TileVariants);
  HideRow(kind4TileVariants);
  const int j = CountEdgesOfKind(themeKind);
  const auto poolOf = [this](int mode) -> const std::vector<VisualVariant>* {
    if (ToEdgeKind(mode) == EdgeKind::Network4) return &kind4TileVariants;
    if (ToEdgeKind(mode) == EdgeKind::Network5) return &kind5TileVariants;
    return nullptr;
  };
  // Keeps the earlier choice while it is still allowed, so repeated calls do not change the tile's
  // look. A special entry needs six themed sides: if the count drops from 6 to 5, the test fails
  // and a new entry is drawn.
  if (themeKind == variantMode && variantIndex != -1) {
    if (const VisualVariant* chosen = EntryOf(poolOf(variantMode), variantIndex)) {
      if (!chosen->special || j == 6) {
        ShowEntry(*chosen, true);
        return;
      }
    }
  }
  // The mode is stored even for a kind without a pool. variantIndex then keeps its old value, but
  // poolOf and IsSpecialVariant find no pool for that mode, so it has no effect.
  variantMode = themeKind;
  const std::vector<VisualVariant>* pool = poolOf(themeKind);
  if (pool == nullptr) return;
  variantIndex = DrawTileVariant(*pool, j >= 6,
                                 ToEdgeKind(themeKind) == EdgeKind::Network4 ? "kind4TileVariants" : "kind5TileVariants");
  ShowEntry((*pool)[static_cast<std::size_t>(variantIndex)], true);
}

// False also when the mode has no pool or the index lies outside it.
bool HexTile::IsSpecialVariant() const {
  if (variantIndex == -1) return false;
  const std::vector<VisualVariant>* pool = nullptr;
  if (ToEdgeKind(variantMode) == EdgeKind::Network4) pool = &kind4TileVariants;
  if (ToEdgeKind(variantMode) == EdgeKind::Network5) pool = &kind5TileVariants;
  const VisualVariant* chosen = EntryOf(pool, variantIndex);
  return chosen != nullptr && chosen->special;
}

// What a side shows depends on the edge it faces, so both halves of each joint are refreshed: the
// neighbour's facing side first, then this tile's own.
void HexTile::RefreshSideVisuals() {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    TileEdge* e = edges[i].Get();
    if (e == nullptr) continue;
    if (engine::Component* cap = e->sideCap.Get()) engine::Runtime::Current().Destroy(cap);
    if (e->FacesActiveTile()) {
      if (TileEdge* facing = e->GetFacingEdge()) {
        if (HexTile* other = facing->GetTile()) {
          // RefreshSideVisual takes a side index, so the facing edge is looked up in its own
          // tile's list to find which side it is.
          for (std::size_t k = 0; k < other->edges.size(); ++k) {
            if (other->edges[k].Get() == facing) other->RefreshSideVisual(static_cast<int>(k));
          }
        }
      }
    }
    RefreshSideVisual(static_cast<int>(i));
  }
}

void HexTile::RefreshSideVisual(int side) {
  if (side < 0 || static_cast<std::size_t>(side) >= edges.size()) return;
  TileEdge* e = edges[static_cast<std::size_t>(side)].Get();
  if (e == nullptr) return;
  const TileEdge* f = e->GetFacingEdge();
  // False when nothing is opposite, so an open side never counts as matched.
  const bool same = f != nullptr && f->Kind() == e->Kind();
  const int v = e->GetVariantIndex();
  const auto showOnly = [](const std::vector<VisualVariant>* row, const std::function<bool(int)>& shown) {
    if (row == nullptr) return;
    for (std::size_t i = 0; i < row->size(); ++i) ShowEntry((*row)[i], shown(static_cast<int>(i)));
  };
  const auto facingIs = [f](EdgeKind k) { return f != nullptr && f->Kind() == k; };
  switch (e->Kind()) {
    case EdgeKind::Network4:
    case EdgeKind::Network5: {
      const bool four = e->Kind() == EdgeKind::Network4;
      const SideVariantTable& base = four ? kind4SideBase : kind5SideBase;
      const SideVariantTable& variants = four ? kind4SideVariants : kind5SideVariants;
      // An open side and one facing Both are treated alike: neither is a foreign side, so the
      // chosen variant stays.
      const bool plain = f == nullptr || f->Kind() == EdgeKind::Both;
      const VisualVariant* chosen = EntryOf(RowOf(variants, side), v);
      const VisualVariant* baseEntry = EntryOf(RowOf(base, side), 0);
      if (const auto* row = RowOf(variants, side)) HideRow(*row);
      // The base dressing needs all of these at once: an active tile, a neighbour edge of a
      // foreign kind, and an ordinary chosen entry. A Network4 side against Plain shows the base;
      // against Network4, or with a special entry, it shows the variant. Without a chosen entry
      // both stay hidden.
      if (!same && !plain && active && chosen != nullptr && !chosen->special) {
        // A plain variant falls back to the base dressing against a foreign side.
        if (baseEntry != nullptr) ShowEntry(*baseEntry, true);
      } else {
        if (baseEntry != nullptr) ShowEntry(*baseEntry, false);
        if (chosen != nullptr) ShowEntry(*chosen, true);
      }
      return;
    }
    case EdgeKind::Universal: {
      const auto* row = RowOf(kind3SideVariants, side);
      if (row == nullptr) return;
      // The row is hidden first because the variant index may have changed since the last refresh.
      HideRow(*row);
      if (const VisualVariant* chosen = EntryOf(row, v)) ShowEntry(*chosen, same || facingIs(EdgeKind::Connector));
      return;
    }
    case EdgeKind::Both: {
      // The facing kind selects the table, and entries in the other one all go off. Against any
      // other kind, or an open side, both tables end up hidden.
      showOnly(RowOf(kind6SideVariantsFor4, side), [&](int i) { return facingIs(EdgeKind::Network4) && i == v; });
      showOnly(RowOf(kind6SideVariantsFor5, side), [&](int i) { return facingIs(EdgeKind::Network5) && i == v; });
      return;
    }
    case EdgeKind::Plain: {
      // Here the tile's own kind decides, not the neighbour: tiles of a kind other than 1 have the
      // whole row hidden.
      showOnly(RowOf(kind2SideVariants, side), [&](int i) { return kind == 1 && i == v; });
      return;
    }
    default:
      return;
  }
}

// --- board, save and restore ---

void HexTile::ClearMarkersAround() {
  // The tile's own cell is not in the list, so a marker there survives. With the default radius of
  // 6 this visits 3 * 6 * 7 = 126 cells.
  for (const HexCell cell : cell_.CellsWithin(ClearRadius(), false)) {
    if (HexGridRegistry::MarkerAt(cell).IsAlive()) HexGridRegistry::ClearCell(cell, false);
  }
}

// Reads the tile without changing it. A component the tile lacks leaves its part of the record at
// the default value.
TileSaveRecord HexTile::CaptureRecord(const HexTile& tile) {
  TileSaveRecord record;
  // Only the yaw is kept, which is enough because RestoreFromRecord rebuilds the rotation around
  // the up axis.
  record.angle = tile.GetTransform().Rotation().EulerAngles().y;
  record.id = tile.id;
  record.x = tile.cell_.x;
  record.y = tile.cell_.y;
  record.kind = tile.kind;
  record.active = tile.active;
  record.attachmentA = tile.attachmentA;
  record.attachmentB = tile.attachmentB;
  record.variantIndex = tile.variantIndex;
  record.variantMode = tile.variantMode;
  for (const auto& edge : tile.edges) {
    if (const TileEdge* e = edge.Get()) record.edges.push_back({e->kind, e->variantIndex});
  }
  if (const GoalSlot* slot = tile.goalSlot.Get()) {
    if (const TileRewards* rewards = slot->rewards.Get()) record.rewards = TileRewards::Capture(*rewards);
    if (const auto& goal = slot->CurrentGoal()) record.goal = goal->CaptureRecord();
  }
  if (const auto* feature = tile.GetComponent<TileFeature>()) record.feature = feature->CaptureState();
  if (const auto* power = tile.GetComponent<TilePowerBase>()) record.power = {power->used, power->GetKind()};
  if (const auto* building = tile.GetComponent<BoostBuilding>()) {
    record.building = {building->fired, building->bonusPercent, building->pieceIndex, building->link, building->level};
  }
  if (const auto* host = tile.GetGameObject().GetComponentInChildren<UpgradeHost>(false)) {
    record.upgrades = UpgradeHost::Capture(*host);
  }
  if (const auto* trigger = tile.GetComponent<ProximityEventTrigger>()) record.trigger = trigger->GetState();
  auto markers = tile.GetGameObject().GetComponents<MarkerBase>();
  if (!markers.empty()) {
    // The list is created only when there are markers, so has_value tells RestoreFromRecord
    // whether to add any.
    record.markers.emplace();
    for (const MarkerBase* marker : markers) record.markers->push_back(marker->ToRecord());
  }
  return record;
}

// Expects a tile that already has its kind, edges and components, since these decide which parts
// of the record are applied.
void HexTile::RestoreFromRecord(const TileSaveRecord& record) {
  engine::Transform& transform = GetTransform();
  transform.SetRotation(engine::Quaternion::AngleAxis(record.angle, engine::Vector3::Up()));
  transform.SetPosition(HexGridRegistry::CellToWorld({record.x, record.y}));
  id = record.id;
  // Raises the counter to the highest id seen, so tiles numbered later cannot collide. Restoring
  // ids 5, 12 and 7 leaves it at 12, and the next new tile gets 13.
  Statics().idCounter = std::max(Statics().idCounter, id);
  SetCell({record.x, record.y});
  attachmentA = record.attachmentA;
  attachmentB = record.attachmentB;
  SetActive(record.active);
  if (auto* power = GetComponent<TilePowerBase>()) {
    // MarkUsed is called only for a used power, whereas Refresh follows in both cases.
    if (record.power.used) power->MarkUsed();
    power->Refresh();
  }
  if (kind == 1 || kind == 6) {
    if (auto* feature = GetComponent<TileFeature>()) feature->RestoreState(record.feature);
  }
  if (auto* building = GetComponent<BoostBuilding>()) {
    if (record.building.fired) building->Activate();
    const SessionController* session = SessionController::Instance();
    // In an editing session the component keeps its own bonus; with no session, or outside
    // editing, the saved one is applied.
    if (session == nullptr || !session->IsEditing()) building->bonusPercent = record.building.bonusPercent;
    building->link = record.building.link;
    building->level = record.building.level;
  }
  if (std::shared_ptr<GoalBase> goal = GoalGenerator::FromRecord(*this, record.goal)) {
    // Started on the shared runner, not on the tile, because a tile restored as hidden could not
    // host a coroutine.
    CoroutineRunner::Run(RestoreGoalRoutine(engine::Ref<HexTile>(this), goal));
  }
  if (auto* host = GetGameObject().GetComponentInChildren<UpgradeHost>(false)) UpgradeHost::Restore(*host, record.upgrades);
  // The trigger component is added only for a positive value, so other tiles do not gain one by
  // being restored.
  if (record.trigger.value > 0) GetGameObject().AddComponent<ProximityEventTrigger>()->SetState(record.trigger);
  if (record.markers.has_value()) {
    for (const ObjectMarkerEntry& entry : *record.markers) {
      // An unknown kind adds nothing.
      if (MarkerBase* marker = MarkerBase::AddMarker(GetGameObject(), entry.markerKind)) marker->FromRecord(entry);
    }
  }
  CacheRotationOnEdges();
}

// The reference and the goal are taken by value, so the coroutine owns copies that last across its
// waits. A plain pointer could dangle if the tile is destroyed meanwhile.
engine::Coroutine HexTile::RestoreGoalRoutine(engine::Ref<HexTile> tile, std::shared_ptr<GoalBase> goal) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  PlacementController::RefreshTileEdges(tile.Get(), false);
  co_await engine::NextFrame();
  // The tile is looked up again after the last wait, since it may have been destroyed in any of
  // the three frames; the goal is then dropped.
  HexTile* live = tile.Get();
  if (live == nullptr) co_return;
  if (GoalSlot* slot = live->goalSlot.Get()) slot->SetGoal(goal);
}

// --- class state ---

int HexTile::ClearRadius() { return Statics().clearRadius; }
void HexTile::SetClearRadius(int radius) { Statics().clearRadius = radius; }
int HexTile::IdCounter() { return Statics().idCounter; }
// Tiles that already have an id keep it, so new ids can repeat theirs unless those tiles are gone.
void HexTile::ResetIdCounter() { Statics().idCounter = 0; }
void HexTile::Reset() { Statics() = ClassState{}; }

// --- static cell operations ---

std::vector<HexCell> HexTile::NeighbourCells(int x, int y) { return NeighbourCellsOf({x, y}); }

std::vector<HexCell> HexTile::NeighbourCellsOf(HexCell cell) {
  const auto neighbours = cell.Neighbours();
  return {neighbours.begin(), neighbours.end()};
}

int HexTile::RotationShiftCount(float yawDegrees) {
  float a = yawDegrees;
  // An infinite yaw would never shrink in the loop below, so values that are not finite count as
  // no rotation.
  if (!std::isfinite(a)) return 0;
  // Engine yaws lie in [0, 360); fold anything larger so the loop below stays short.
  if (std::fabs(a) > 720.0f) a = std::fmod(a, 360.0f);
  if (a < 0.0f) a = a + 360.0f;
  int shifts = 0;
  // The tolerance absorbs float error just above a multiple of 60, and the test for a > 0 ends the
  // loop once a step overshoots. A yaw of -90 becomes 270, then 210, 150, 90, 30 and -30, which
  // makes 5 shifts.
  while (std::fabs(a) > 0.1f && a > 0.0f) {
    a = a - 60.0f;
    ++shifts;
  }
  return shifts;
}

std::vector<HexCell> HexTile::RotatedNeighbourCells(HexCell cell, const engine::Quaternion& rotation) {
  // Only the yaw matters; a tilt around another axis does not enter the shift.
  const auto rotated = cell.RotatedNeighbours(RotationShiftCount(rotation.EulerAngles().y));
  return {rotated.begin(), rotated.end()};
}

std::vector<HexCell> HexTile::RotatedNeighbourCellsXY(int x, int y, const engine::Quaternion& rotation) {
  return RotatedNeighbourCells({x, y}, rotation);
}

std::vector<HexCell> HexTile::CellsWithin(int x, int y, int n, bool outerOnly) {
  return CellsWithinOf({x, y}, n, outerOnly);
}

std::vector<HexCell> HexTile::CellsWithinOf(HexCell cell, int n, bool outerOnly) { return cell.CellsWithin(n, outerOnly); }

std::vector<HexCell> HexTile::ExpandCells(const std::vector<HexCell>& cells, int n, bool outerOnly) {
  std::vector<HexCell> result = cells;
  ExpandCellsInPlace(n, result, outerOnly);
  // The given cells are removed after growing, because the expansion starts from them. With
  // outerOnly they may already be gone, and the search then finds nothing.
  for (const HexCell cell : cells) {
    for (auto it = result.begin(); it != result.end(); ++it) {
      if (*it == cell) {
        result.erase(it);
        // Erasing invalidates the iterator, so the inner loop must stop here. One occurrence is
        // removed for each given cell.
        break;
      }
    }
  }
  return result;
}

void HexTile::ExpandCellsInPlace(int n, std::vector<HexCell>& cells, bool outerOnly) {
  HexCell::ExpandInPlace(n, cells, outerOnly);
}

}  // namespace gamecore
