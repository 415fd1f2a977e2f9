// TileEdge: facing, kind rules, indicator, side caps, decoration variants, network floods and
// the hover highlight.
#include "gamecore/board/tile_edge.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/network_info_popup.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace gamecore {
namespace {

// Caches the owning tile's rotation on the edge. The fit job reads the cached rotation, so a
// change waits for it first; an unchanged rotation is not written again.
void CacheOwnerRotation(TileEdge& edge) {
  HexTile* owner = edge.GetTile();
  if (owner == nullptr) return;
  const engine::Quaternion rotation = owner->GetTransform().Rotation();
  if (rotation == edge.cachedRotation) return;
  PlacementFitIndex::CompletePending();
  edge.cachedRotation = rotation;
}

// Outside the map only when a map manager is there to say so: without a level's map there are
// no bounds.
bool IsOutsideMap(HexCell cell) {
  const MapManager* map = MapManager::Instance();
  return map != nullptr && !map->IsInside(cell);
}

// The position in the tile's edge list is the side's identity: GetFacingCell reads it as the
// unrotated direction and IsVariantStale as the table row. Reordering the list would therefore
// turn sides and change their decoration. An edge the tile does not list gives -1.
int IndexOfEdge(const HexTile& tile, const TileEdge* edge) {
  for (std::size_t i = 0; i < tile.edges.size(); ++i) {
    if (tile.edges[i].Get() == edge) return static_cast<int>(i);
  }
  return -1;
}

// Checks both bounds, so an index of -1 or a restored index past the row's end gives nullptr
// instead of an invalid access.
const VisualVariant* EntryAt(const SideVariantTable& table, std::size_t row, int index) {
  if (row >= table.size() || index < 0 || static_cast<std::size_t>(index) >= table[row].size()) return nullptr;
  return &table[row][static_cast<std::size_t>(index)];
}

// One draw over the length of row 0 of a table; -1 (and no draw) when the table has no row 0.
int DrawOverRowZero(const SideVariantTable& table) {
  if (table.empty()) return -1;
  const auto length = static_cast<std::int32_t>(table[0].size());
  if (length == 0) return -1;
  return XorShiftRandom::Range(length);
}

// The redraw of a kind-4 or kind-5 side: draws until row 0's entry has the wanted special flag.
// Refuses a row 0 without such an entry before the first draw, since the loop would not end.
int DrawMatchingSpecial(const SideVariantTable& table, bool special, const char* tableName) {
  // An empty table is not an error here: -1 tells PickVariant to leave the current variant alone.
  // Only a filled row without a matching entry throws.
  if (table.empty() || table[0].empty()) return -1;
  const auto& row = table[0];
  bool eligible = false;
  for (const auto& entry : row) eligible = eligible || entry.special == special;
  if (!eligible) {
    throw std::logic_error(std::string("TileEdge::PickVariant: row 0 of ") + tableName + " has no entry with special " +
                           (special ? "set" : "not set") + "; the tile's decoration tables are invalid.");
  }
  const auto length = static_cast<std::int32_t>(row.size());
  // Rejected draws also advance the generator, so the number of draws varies. With flags {off, on,
  // off} and special wanted, draws of 0, 2 and 1 return 1 after three steps.
  int index = XorShiftRandom::Range(length);
  while (row[static_cast<std::size_t>(index)].special != special) index = XorShiftRandom::Range(length);
  return index;
}

// The caller keeps one seen set across several calls, so an edge that is a member on two channels
// is added once, in the order it was first met.
void AppendDistinct(TileEdge::EdgeList& out, std::unordered_set<engine::ObjectId, engine::ObjectIdHash>& seen,
                    const TileEdge::EdgeList& from, EdgeKind kind) {
  for (const auto& member : from) {
    const TileEdge* edge = member.Get();
    if (edge == nullptr || edge->Kind() != kind) continue;
    if (seen.insert(member.Id()).second) out.push_back(member);
  }
}

}  // namespace

// --- lifecycle ---

void TileEdge::Awake() {
  // Called for its side effect: it looks up the owning tile and fills the cache.
  GetTile();
  // An edge that fits channel Kind4 or Kind5 starts as a network of one, so member queries find it
  // before the first flood. The Kind1 list gets no such entry here.
  if (gamecore::FitsChannel(Kind(), ToInt(NetworkChannel::Kind4))) kind4Members.emplace_back(this);
  if (gamecore::FitsChannel(Kind(), ToInt(NetworkChannel::Kind5))) kind5Members.emplace_back(this);
  sideCap = GetComponent<SideCap>();
}

void TileEdge::Start() {
  // Has to come before the indicator refresh, which finds the neighbour through the cached
  // rotation and not through the transform.
  CacheOwnerRotation(*this);
  RefreshIndicator();
}

// --- tile and facing ---

HexTile* TileEdge::GetTile() {
  // The parent search runs only while the reference resolves to nothing. A failed search stores
  // null, so the next call searches again.
  if (HexTile* cached = tile.Get()) return cached;
  HexTile* found = GetGameObject().GetComponentInParent<HexTile>(true);
  tile = found;
  return found;
}

// Starts from the side's unrotated direction, turns it by the shift count of the cached yaw and
// steps one cell from the owner's cell. After the tile turns, the answer stays the old one until
// Start or RefreshNetworks caches the new rotation.
std::optional<HexCell> TileEdge::GetFacingCell() {
  HexTile* owner = GetTile();
  if (owner == nullptr) return std::nullopt;
  const int index = IndexOfEdge(*owner, this);
  // Keeps the cast to HexDirection below within the valid directions, and also covers an edge
  // missing from its tile's list.
  if (index < 0 || index >= kHexDirectionCount) return std::nullopt;
  const int shifts = HexTile::RotationShiftCount(cachedRotation.EulerAngles().y);
  return owner->Cell().Neighbour(RotatedDirection(static_cast<HexDirection>(index), shifts));
}

HexTile* TileEdge::GetFacingTile() {
  const std::optional<HexCell> cell = GetFacingCell();
  return cell ? HexGridRegistry::TileAt(*cell).Get() : nullptr;
}

// Asks each edge of the neighbour which cell it faces and takes the one that looks back at this
// tile. This works for any pair of rotations, but relies on the cached rotations of both tiles
// being current. An edge without a facing cell yields an empty optional, which never equals a
// cell.
TileEdge* TileEdge::GetFacingEdge() {
  HexTile* facing = GetFacingTile();
  HexTile* owner = GetTile();
  if (facing == nullptr || owner == nullptr) return nullptr;
  const HexCell ownCell = owner->Cell();
  for (const auto& edge : facing->edges) {
    TileEdge* candidate = edge.Get();
    if (candidate != nullptr && candidate->GetFacingCell() == ownCell) return candidate;
  }
  return nullptr;
}

bool TileEdge::FacesActiveTile() {
  const HexTile* facing = GetFacingTile();
  return facing != nullptr && facing->IsActive();
}

// --- kind rules ---

bool TileEdge::AreCompatible(int a, int b) { return gamecore::AreCompatible(ToEdgeKind(a), ToEdgeKind(b)); }

bool TileEdge::AreSameNetwork(int a, int b) { return gamecore::AreSameNetwork(ToEdgeKind(a), ToEdgeKind(b)); }

bool TileEdge::FitsChannel(int edgeKind, int channel) { return gamecore::FitsChannel(ToEdgeKind(edgeKind), channel); }

bool TileEdge::IsMatched() {
  const TileEdge* facing = GetFacingEdge();
  return facing != nullptr && IsMatchedJoin(Kind(), facing->Kind());
}

// Applies to Connector sides only. Such a side is blocked by a board object of kind 1 in the
// facing cell or by the edge of the map; the object is looked at first, so it blocks even when no
// map manager exists.
bool TileEdge::IsBlockedOpenEnd() {
  if (Kind() != EdgeKind::Connector) return false;
  const std::optional<HexCell> facing = GetFacingCell();
  if (!facing) return false;
  const BoardObject* object = HexGridRegistry::ObjectAt(*facing).Get();
  if (object != nullptr && object->kind == 1) return true;
  return IsOutsideMap(*facing);
}

// Any one of three causes is enough: an incompatible neighbour, a blocked connector, or the forced
// flag. The last two need no facing edge.
bool TileEdge::HasConflict() {
  if (const TileEdge* facing = GetFacingEdge(); facing != nullptr && !AreCompatible(facing->kind, kind)) return true;
  if (IsBlockedOpenEnd()) return true;
  return forcedConflict;
}

// --- indicator and caps ---

void TileEdge::SetForcedConflict(bool value) {
  // An unchanged value returns before either indicator is refreshed, so callers may set it
  // repeatedly.
  if (value == forcedConflict) return;
  forcedConflict = value;
  if (TileEdge* facing = GetFacingEdge()) facing->RefreshIndicator();
  RefreshIndicator();
}

void TileEdge::RefreshIndicator() {
  engine::VisualEffect* effect = indicator.Get();
  if (effect == nullptr) return;
  EdgeIndicatorState state = EdgeIndicatorState::Open;
  // Conflict is tested before matched, so a matched join with a forced conflict still shows the
  // conflict.
  if (HasConflict()) {
    state = EdgeIndicatorState::Conflict;
  } else if (IsMatched()) {
    state = EdgeIndicatorState::Matched;
  }
  effect->SetUInt(kIndicatorStateProperty, static_cast<std::uint32_t>(state));
  // Shown only on a held tile. A forced or blocked side is in the Conflict state, so the Open
  // state becomes visible only when there is a facing edge that is compatible but not matched. A
  // side towards an empty cell inside the map stays dark unless it is forced.
  const bool visible = HexTile::IsHeld(GetTile()) && (forcedConflict || GetFacingEdge() != nullptr || IsBlockedOpenEnd());
  effect->SetEnabled(visible);
}

// Clears both caps of a join in one call. If this edge has no cap left, or the facing tile is not
// active, neither side is touched.
void TileEdge::RemoveSideCaps() {
  engine::Component* cap = sideCap.Get();
  if (cap == nullptr || !FacesActiveTile()) return;
  engine::Runtime::Current().Destroy(cap);
  if (TileEdge* facing = GetFacingEdge()) {
    if (engine::Component* other = facing->sideCap.Get()) engine::Runtime::Current().Destroy(other);
  }
}

// --- decoration variant ---

void TileEdge::PickVariant() {
  // Every path that draws nothing leaves variantIndex as it was. Apart from the special case that
  // dresses the whole tile, variantKind is left to GetVariantIndex, which records it after the
  // pick.
  HexTile* owner = GetTile();
  if (owner == nullptr) return;
  switch (Kind()) {
    case EdgeKind::Network4:
    case EdgeKind::Network5: {
      const bool four = Kind() == EdgeKind::Network4;
      const SideVariantTable& table = four ? owner->kind4SideVariants : owner->kind5SideVariants;
      const bool special = owner->IsSpecialVariant();
      const int index = DrawMatchingSpecial(table, special, four ? "kind4SideVariants" : "kind5SideVariants");
      if (index < 0) return;
      if (table[0][static_cast<std::size_t>(index)].special) {
        // A special side dresses the whole tile alike.
        for (const auto& edge : owner->edges) {
          // Each edge records its own kind, not this edge's, so its next GetVariantIndex sees no
          // change of kind and does not redraw the shared index for that reason.
          if (TileEdge* e = edge.Get()) {
            e->variantIndex = index;
            e->variantKind = e->kind;
          }
        }
      } else {
        variantIndex = index;
      }
      return;
    }
    case EdgeKind::Universal: {
      const int index = DrawOverRowZero(owner->kind3SideVariants);
      if (index >= 0) variantIndex = index;
      return;
    }
    case EdgeKind::Plain: {
      // A plain side is decorated only on a tile of kind 1. On other tiles an index of -1 stays
      // -1, and each GetVariantIndex call comes back here without a draw.
      if (owner->kind != 1) return;
      const int index = DrawOverRowZero(owner->kind2SideVariants);
      if (index >= 0) variantIndex = index;
      return;
    }
    case EdgeKind::Both: {
      // The table depends on which network the neighbour carries, so nothing is drawn until a
      // facing edge of kind Network4 or Network5 exists.
      const TileEdge* facing = GetFacingEdge();
      if (facing == nullptr) return;
      int index = -1;
      if (facing->Kind() == EdgeKind::Network4) {
        index = DrawOverRowZero(owner->kind6SideVariantsFor4);
      } else if (facing->Kind() == EdgeKind::Network5) {
        index = DrawOverRowZero(owner->kind6SideVariantsFor5);
      }
      if (index >= 0) variantIndex = index;
      return;
    }
    default:
      return;
  }
}

// Non-network kinds are stale only while nothing has been drawn. Network kinds are checked again
// against the tile, because its special state may have changed since the draw.
bool TileEdge::IsVariantStale() {
  if (variantIndex == -1) return true;
  if (!IsNetworkKind(Kind())) return false;
  HexTile* owner = GetTile();
  if (owner == nullptr) return false;
  const int side = IndexOfEdge(*owner, this);
  if (side < 0) return false;
  // The draw runs over row 0, but the check reads this side's own row: side 2 with index 3 looks
  // at row 2, entry 3. The rows must therefore agree in length and special flags, or the side is
  // picked again on every query.
  const VisualVariant* entry =
      EntryAt(Kind() == EdgeKind::Network4 ? owner->kind4SideVariants : owner->kind5SideVariants, static_cast<std::size_t>(side), variantIndex);
  // An index outside this side's row names no entry: pick again.
  if (entry == nullptr) return true;
  return entry->special != owner->IsSpecialVariant();
}

// Picks lazily: on first use, after a change of kind, or when the tile no longer suits the entry.
// The result can still be -1 when PickVariant has nothing to draw from, so callers must allow for
// it.
int TileEdge::GetVariantIndex() {
  if (variantIndex == -1 || kind != variantKind || IsVariantStale()) {
    PickVariant();
    variantKind = kind;
  }
  return variantIndex;
}

// Recording the current kind stops the next GetVariantIndex from taking the restored index for one
// of another kind. The edge's kind must therefore be set before this call.
void TileEdge::RestoreVariant(int index) {
  variantKind = kind;
  variantIndex = index;
}

// --- networks ---

TileEdge::MemberList* TileEdge::ChannelList(int channel, bool preview) {
  // An unknown channel gives nullptr. Callers that loop over kNetworkChannels dereference the
  // result unchecked, so a channel added there needs a case here too.
  switch (static_cast<NetworkChannel>(channel)) {
    case NetworkChannel::Kind4: return preview ? &previewKind4Members : &kind4Members;
    case NetworkChannel::Kind5: return preview ? &previewKind5Members : &kind5Members;
    case NetworkChannel::Kind1: return preview ? &previewKind1Members : &kind1Members;
  }
  return nullptr;
}

void TileEdge::RefreshNetworks(bool preview) {
  // The floods step across tile borders by facing cell, so the rotation has to be current before
  // the first one starts.
  CacheOwnerRotation(*this);
  for (const NetworkChannel channel : kNetworkChannels) FloodNetwork(ToInt(channel), preview);
}

// Breadth-first search from this edge over two kinds of step: to siblings and to the edge facing
// back from the next tile. Both ends of a step must belong to the same network and fit the
// channel. The finished list is then handed to every edge reached.
void TileEdge::FloodNetwork(int channel, bool preview) {
  if (!FitsChannel(kind, channel)) return;
  if (preview) {
    // A new preview replaces the old one on every member it reached, on all three channels.
    for (const NetworkChannel c : kNetworkChannels) {
      const MemberList members = *ChannelList(ToInt(c), true);
      for (const auto& member : members) {
        TileEdge* edge = member.Get();
        // This edge is skipped so that it keeps the preview lists earlier channels of the same
        // RefreshNetworks call gave it. Its list for the current channel is replaced at the end.
        if (edge != nullptr && edge != this) edge->ChannelList(ToInt(c), true)->clear();
      }
    }
  }
  HexTile* ownTile = GetTile();
  const bool ownActive = ownTile != nullptr && ownTile->IsActive();

  // The start edge counts as a member, so an edge without connections ends with a network of size
  // 1.
  EdgeList visited{engine::Ref<TileEdge>(this)};
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> seen{Id()};
  std::deque<TileEdge*> queue{this};
  // Edges are marked when queued, not when processed, so one reachable by two paths, as in a ring,
  // enters the list once.
  const auto reach = [&](TileEdge* edge) {
    seen.insert(edge->Id());
    visited.emplace_back(edge);
    queue.push_back(edge);
  };
  while (!queue.empty()) {
    TileEdge* p = queue.front();
    queue.pop_front();
    const EdgeList siblingsOfP = p->siblings;
    for (const auto& sibling : siblingsOfP) {
      TileEdge* s = sibling.Get();
      if (s == nullptr || seen.count(s->Id()) != 0) continue;
      if (AreSameNetwork(p->kind, s->kind) && FitsChannel(p->kind, channel) && FitsChannel(s->kind, channel)) reach(s);
    }
    if (p->GetFacingTile() == nullptr) continue;
    // A live facing tile with no edge facing back adds nothing.
    TileEdge* f = p->GetFacingEdge();
    if (f == nullptr) continue;
    // A committed flood crosses only to tiles with the same active state as the starting tile,
    // which keeps inactive tiles out of the networks of active ones. A preview skips this test and
    // may join the two.
    if (!preview) {
      const HexTile* fTile = f->GetTile();
      const bool fActive = fTile != nullptr && fTile->IsActive();
      if (fActive != ownActive) continue;
    }
    if (seen.count(f->Id()) != 0) continue;
    if (AreSameNetwork(f->kind, p->kind) && FitsChannel(f->kind, channel) && FitsChannel(p->kind, channel)) reach(f);
  }

  // Every member reached gets the one list.
  const MemberList members(std::move(visited));
  TileSet tiles;
  for (const auto& member : members) {
    if (TileEdge* edge = member.Get()) edge->OnNetworkChanged(channel, members, tiles, preview);
  }
}

void TileEdge::OnNetworkChanged(int channel, const MemberList& members, TileSet& /*tiles*/, bool preview) {
  // Written for previews too and for every channel, so it holds the size of the last flood that
  // reached this edge, not that of a particular channel.
  networkSize = static_cast<std::int32_t>(members.size());
  if (MemberList* list = ChannelList(channel, preview)) *list = members;
}

// Merges the lists of all three channels, keeping edges of the one kind asked for and each edge
// once. It reads the stored lists and starts no flood, so the result is as fresh as the last
// refresh.
TileEdge::EdgeList TileEdge::GetNetworkMembers(int memberKind, bool preview) {
  EdgeList result;
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> seen;
  for (const NetworkChannel channel : kNetworkChannels) {
    AppendDistinct(result, seen, *ChannelList(ToInt(channel), preview), ToEdgeKind(memberKind));
  }
  return result;
}

// Counts six Both edges as one tile, with integer division: 12 members give 2, while 5 give 0.
int TileEdge::NetworkTileCount() { return static_cast<int>(GetNetworkMembers(ToInt(EdgeKind::Both), false).size()) / 6; }

bool TileEdge::ChannelHasOpenEnd(int channel, bool preview) {
  const MemberList* list = ChannelList(channel, preview);
  return list != nullptr && HasOpenEnd(*list);
}

// One open member is enough. Any facing tile closes a side, whether or not the edges match, and so
// does a cell outside the map. Without a map manager no cell counts as outside, so an empty cell
// is then open.
bool TileEdge::HasOpenEnd(const EdgeList& members) {
  for (const auto& member : members) {
    TileEdge* edge = member.Get();
    if (edge == nullptr) continue;
    if (edge->GetFacingTile() != nullptr) continue;
    const std::optional<HexCell> cell = edge->GetFacingCell();
    if (!cell || IsOutsideMap(*cell)) continue;
    BoardObject* object = HexGridRegistry::ObjectAt(*cell).Get();
    if (object == nullptr) return true;
    // These three kinds close the side without being asked; any other object decides through
    // ClosesOpenSide.
    if (object->kind == 1 || object->kind == 2 || object->kind == 3) continue;
    if (!object->ClosesOpenSide()) return true;
  }
  return false;
}

// --- hover and highlight ---

void TileEdge::OnPointerEnter() {
  if (HexTile::IsHeld(GetTile())) return;
  hovered = true;
  // Marks the whole network as hovered and leaves the separate highlighted flags untouched.
  HighlightNetwork(true, false, 1, 0);
  GameHud* hud = GameHud::Instance();
  // The highlight above has already been applied; an open popup or a running announcement holds
  // back only the popup.
  if (hud == nullptr || InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  if (Kind() == EdgeKind::Network4) {
    if (EdgeBonusPopup* popup = hud->EdgeBonusPopup.Get()) {
      popup->GetGameObject().SetActive(true);
      InfoPopup::SetCurrent(popup);
      // The target has to be set before Refresh. The cast gives null if the edge has the kind but
      // not the matching class.
      popup->target = dynamic_cast<Kind4Edge*>(this);
      popup->Refresh();
    }
  } else if (Kind() == EdgeKind::Network5) {
    if (NetworkInfoPopup* popup = hud->NetworkPopup.Get()) {
      popup->GetGameObject().SetActive(true);
      InfoPopup::SetCurrent(popup);
      popup->target = dynamic_cast<Kind5Edge*>(this);
      popup->Refresh();
    }
  }
}

void TileEdge::OnPointerExit() {
  if (HexTile::IsHeld(GetTile())) return;
  hovered = false;
  HighlightNetwork(true, false, 2, 0);
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr) return;
  InfoPopup* popup = nullptr;
  if (Kind() == EdgeKind::Network4) {
    popup = hud->EdgeBonusPopup.Get();
  } else if (Kind() == EdgeKind::Network5) {
    popup = hud->NetworkPopup.Get();
  }
  // Hides the popup only while it is the current one, so a popup of another sort that is open at
  // that moment stays.
  if (popup != nullptr && InfoPopup::Current() == popup) {
    popup->GetGameObject().SetActive(false);
    InfoPopup::ClearCurrent();
  }
}

void TileEdge::SetHighlight(bool value) {
  highlighted = value;
  ApplyHighlight();
}

// For both state arguments 1 sets the flag, 2 clears it and any other value leaves it. Without
// applyToNetwork they are ignored and only this edge's look is reapplied.
void TileEdge::HighlightNetwork(bool applyToNetwork, bool kind6Only, int hoverState, int highlightState) {
  if (!applyToNetwork) {
    ApplyHighlight();
    return;
  }
  // Works on the committed lists, not the preview. A Network4 side gathers Network4 and Both
  // edges; a Both side gathers its own kind and, unless kind6Only is set, Network4 and Network5 as
  // well.
  EdgeList targets = GetNetworkMembers(kind, false);
  const auto append = [&targets](const EdgeList& more) { targets.insert(targets.end(), more.begin(), more.end()); };
  if (Kind() != EdgeKind::Both) {
    append(GetNetworkMembers(ToInt(EdgeKind::Both), false));
  } else if (!kind6Only) {
    append(GetNetworkMembers(ToInt(EdgeKind::Network4), false));
    append(GetNetworkMembers(ToInt(EdgeKind::Network5), false));
  }
  for (const auto& target : targets) {
    TileEdge* edge = target.Get();
    if (edge == nullptr) continue;
    if (hoverState == 1) edge->hovered = true;
    if (hoverState == 2) edge->hovered = false;
    if (highlightState == 1) edge->highlighted = true;
    if (highlightState == 2) edge->highlighted = false;
    edge->ApplyHighlight();
  }
}

void TileEdge::ApplyHighlight() {
  // Either flag lights the edge, so ending a hover does not switch off a highlight set through
  // SetHighlight.
  const float amount = hovered || highlighted ? 1.0f : 0.0f;
  for (const auto& renderer : highlightRenderers) {
    if (RendererMaterialSwapper* swapper = renderer.Get()) swapper->SetHighlightAmount(amount);
  }
}

}  // namespace gamecore
