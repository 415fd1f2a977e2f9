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
#include "gamecore/board/economy_services.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/hud_services.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/presentation_services.h"
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {
namespace {

// Outside the map only when a map manager is there to say so: without a level's map there are
// no bounds.
bool IsOutsideMap(HexCell cell) {
  const MapManager* map = MapManager::Instance();
  return map != nullptr && !map->IsInside(cell);
}

int IndexOfEdge(const HexTile& tile, const TileEdge* edge) {
  for (std::size_t i = 0; i < tile.edges.size(); ++i) {
    if (tile.edges[i].Get() == edge) return static_cast<int>(i);
  }
  return -1;
}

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
  if (table.empty() || table[0].empty()) return -1;
  const auto& row = table[0];
  bool eligible = false;
  for (const auto& entry : row) eligible = eligible || entry.special == special;
  if (!eligible) {
    throw std::logic_error(std::string("TileEdge::PickVariant: row 0 of ") + tableName + " has no entry with special " +
                           (special ? "set" : "not set") + "; the tile's decoration tables are invalid.");
  }
  const auto length = static_cast<std::int32_t>(row.size());
  int index = XorShiftRandom::Range(length);
  while (row[static_cast<std::size_t>(index)].special != special) index = XorShiftRandom::Range(length);
  return index;
}

void AppendDistinct(TileEdge::EdgeList& out, std::unordered_set<engine::ObjectId, engine::ObjectIdHash>& seen,
                    const TileEdge::EdgeList& from, int kind) {
  for (const auto& member : from) {
    const TileEdge* edge = member.Get();
    if (edge == nullptr || edge->kind != kind) continue;
    if (seen.insert(member.Id()).second) out.push_back(member);
  }
}

}  // namespace

// --- lifecycle ---

void TileEdge::Awake() {
  GetTile();
  if (kind == 4 || kind == 6) kind4Members.emplace_back(this);
  if (kind == 5 || kind == 6) kind5Members.emplace_back(this);
  sideCap = GetComponent<SideCap>();
}

void TileEdge::Start() {
  if (HexTile* owner = GetTile()) cachedRotation = owner->GetTransform().Rotation();
  RefreshIndicator();
}

// --- tile and facing ---

HexTile* TileEdge::GetTile() {
  if (HexTile* cached = tile.Get()) return cached;
  HexTile* found = GetGameObject().GetComponentInParent<HexTile>(true);
  tile = found;
  return found;
}

HexCell TileEdge::GetFacingCell() {
  HexTile* owner = GetTile();
  if (owner == nullptr) return {0, 0};
  const int index = IndexOfEdge(*owner, this);
  if (index < 0) return {0, 0};
  const auto cells = HexTile::RotatedNeighbourCells(owner->Cell(), cachedRotation);
  return cells[static_cast<std::size_t>(index)];
}

HexTile* TileEdge::GetFacingTile() { return HexGridRegistry::TileAt(GetFacingCell()).Get(); }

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

bool TileEdge::AreCompatible(int a, int b) { return (a == 1) == (b == 1) || a == 3 || b == 3; }

bool TileEdge::AreSameNetwork(int a, int b) {
  if (a == b) return true;
  return (a == 6 && (b == 4 || b == 5)) || (b == 6 && (a == 4 || a == 5));
}

bool TileEdge::FitsChannel(int edgeKind, int channel) {
  return edgeKind == channel || (edgeKind == 6 && (channel == 4 || channel == 5));
}

bool TileEdge::IsMatched() {
  const TileEdge* facing = GetFacingEdge();
  if (facing == nullptr) return false;
  const int a = kind;
  const int b = facing->kind;
  if (a == b || a == 3 || b == 3) return true;
  const auto sixWith = [](int six, int other) { return six == 6 && (other == 2 || other == 4 || other == 5); };
  return sixWith(a, b) || sixWith(b, a);
}

bool TileEdge::IsBlockedOpenEnd() {
  if (kind != 1) return false;
  const HexCell facing = GetFacingCell();
  const BoardObject* object = HexGridRegistry::ObjectAt(facing).Get();
  if (object != nullptr && object->kind == 1) return true;
  return IsOutsideMap(facing);
}

bool TileEdge::HasConflict() {
  if (const TileEdge* facing = GetFacingEdge(); facing != nullptr && !AreCompatible(facing->kind, kind)) return true;
  if (IsBlockedOpenEnd()) return true;
  return forcedConflict;
}

// --- indicator and caps ---

void TileEdge::SetForcedConflict(bool value) {
  if (value == forcedConflict) return;
  forcedConflict = value;
  if (TileEdge* facing = GetFacingEdge()) facing->RefreshIndicator();
  RefreshIndicator();
}

void TileEdge::RefreshIndicator() {
  engine::VisualEffect* effect = indicator.Get();
  if (effect == nullptr) return;
  EdgeIndicatorState state = EdgeIndicatorState::Open;
  if (HasConflict()) {
    state = EdgeIndicatorState::Conflict;
  } else if (IsMatched()) {
    state = EdgeIndicatorState::Matched;
  }
  effect->SetUInt(kIndicatorStateProperty, static_cast<std::uint32_t>(state));
  const bool visible = HexTile::IsHeld(GetTile()) && (forcedConflict || GetFacingEdge() != nullptr || IsBlockedOpenEnd());
  effect->SetEnabled(visible);
}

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
  HexTile* owner = GetTile();
  if (owner == nullptr) return;
  switch (kind) {
    case 4:
    case 5: {
      const SideVariantTable& table = kind == 4 ? owner->kind4SideVariants : owner->kind5SideVariants;
      const bool special = owner->IsSpecialVariant();
      const int index = DrawMatchingSpecial(table, special, kind == 4 ? "kind4SideVariants" : "kind5SideVariants");
      if (index < 0) return;
      if (table[0][static_cast<std::size_t>(index)].special) {
        // A special side dresses the whole tile alike.
        for (const auto& edge : owner->edges) {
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
    case 3: {
      const int index = DrawOverRowZero(owner->kind3SideVariants);
      if (index >= 0) variantIndex = index;
      return;
    }
    case 2: {
      if (owner->kind != 1) return;
      const int index = DrawOverRowZero(owner->kind2SideVariants);
      if (index >= 0) variantIndex = index;
      return;
    }
    case 6: {
      const TileEdge* facing = GetFacingEdge();
      if (facing == nullptr) return;
      int index = -1;
      if (facing->kind == 4) {
        index = DrawOverRowZero(owner->kind6SideVariantsFor4);
      } else if (facing->kind == 5) {
        index = DrawOverRowZero(owner->kind6SideVariantsFor5);
      }
      if (index >= 0) variantIndex = index;
      return;
    }
    default:
      return;
  }
}

bool TileEdge::IsVariantStale() {
  if (variantIndex == -1) return true;
  if (kind != 4 && kind != 5) return false;
  HexTile* owner = GetTile();
  if (owner == nullptr) return false;
  const int side = IndexOfEdge(*owner, this);
  if (side < 0) return false;
  const VisualVariant* entry =
      EntryAt(kind == 4 ? owner->kind4SideVariants : owner->kind5SideVariants, static_cast<std::size_t>(side), variantIndex);
  // An index outside this side's row names no entry: pick again.
  if (entry == nullptr) return true;
  return entry->special != owner->IsSpecialVariant();
}

int TileEdge::GetVariantIndex() {
  if (variantIndex == -1 || kind != variantKind || IsVariantStale()) {
    PickVariant();
    variantKind = kind;
  }
  return variantIndex;
}

void TileEdge::RestoreVariant(int index) {
  variantKind = kind;
  variantIndex = index;
}

// --- networks ---

TileEdge::EdgeList* TileEdge::ChannelList(int channel, bool preview) {
  switch (channel) {
    case 4: return preview ? &previewKind4Members : &kind4Members;
    case 5: return preview ? &previewKind5Members : &kind5Members;
    case 1: return preview ? &previewKind1Members : &kind1Members;
    default: return nullptr;
  }
}

void TileEdge::RefreshNetworks(bool preview) {
  if (HexTile* owner = GetTile()) cachedRotation = owner->GetTransform().Rotation();
  FloodNetwork(4, preview);
  FloodNetwork(5, preview);
  FloodNetwork(1, preview);
}

void TileEdge::FloodNetwork(int channel, bool preview) {
  if (!FitsChannel(kind, channel)) return;
  if (preview) {
    // A new preview replaces the old one on every member it reached, on all three channels.
    for (const int c : {4, 5, 1}) {
      const EdgeList members = *ChannelList(c, true);
      for (const auto& member : members) {
        TileEdge* edge = member.Get();
        if (edge != nullptr && edge != this) edge->ChannelList(c, true)->clear();
      }
    }
  }
  HexTile* ownTile = GetTile();
  const bool ownActive = ownTile != nullptr && ownTile->IsActive();

  EdgeList visited{engine::Ref<TileEdge>(this)};
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> seen{Id()};
  std::deque<TileEdge*> queue{this};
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
    if (!preview) {
      const HexTile* fTile = f->GetTile();
      const bool fActive = fTile != nullptr && fTile->IsActive();
      if (fActive != ownActive) continue;
    }
    if (seen.count(f->Id()) != 0) continue;
    if (AreSameNetwork(f->kind, p->kind) && FitsChannel(f->kind, channel) && FitsChannel(p->kind, channel)) reach(f);
  }

  TileSet tiles;
  for (const auto& member : visited) {
    if (TileEdge* edge = member.Get()) edge->OnNetworkChanged(channel, visited, tiles, preview);
  }
}

void TileEdge::OnNetworkChanged(int channel, const EdgeList& members, TileSet& /*tiles*/, bool preview) {
  networkSize = static_cast<std::int32_t>(members.size());
  if (EdgeList* list = ChannelList(channel, preview)) {
    list->clear();
    list->insert(list->end(), members.begin(), members.end());
  }
}

TileEdge::EdgeList TileEdge::GetNetworkMembers(int memberKind, bool preview) {
  EdgeList result;
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> seen;
  AppendDistinct(result, seen, *ChannelList(4, preview), memberKind);
  AppendDistinct(result, seen, *ChannelList(5, preview), memberKind);
  AppendDistinct(result, seen, *ChannelList(1, preview), memberKind);
  return result;
}

int TileEdge::NetworkTileCount() { return static_cast<int>(GetNetworkMembers(6, false).size()) / 6; }

bool TileEdge::ChannelHasOpenEnd(int channel, bool preview) {
  const EdgeList* list = ChannelList(channel, preview);
  return list != nullptr && HasOpenEnd(*list);
}

bool TileEdge::HasOpenEnd(const EdgeList& members) {
  for (const auto& member : members) {
    TileEdge* edge = member.Get();
    if (edge == nullptr) continue;
    if (edge->GetFacingTile() != nullptr) continue;
    const HexCell cell = edge->GetFacingCell();
    if (IsOutsideMap(cell)) continue;
    BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
    if (object == nullptr) return true;
    if (object->kind == 1 || object->kind == 2 || object->kind == 3) continue;
    if (!object->ClosesOpenSide()) return true;
  }
  return false;
}

// --- hover and highlight ---

void TileEdge::OnPointerEnter() {
  if (HexTile::IsHeld(GetTile())) return;
  hovered = true;
  HighlightNetwork(true, false, 1, 0);
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr || InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  if (kind == 4) {
    if (EdgeBonusPopup* popup = hud->edgeBonusPopup.Get()) {
      popup->GetGameObject().SetActive(true);
      InfoPopup::SetCurrent(popup);
      popup->target = dynamic_cast<Kind4Edge*>(this);
      popup->Refresh();
    }
  } else if (kind == 5) {
    if (NetworkInfoPopup* popup = hud->networkInfoPopup.Get()) {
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
  if (kind == 4) {
    popup = hud->edgeBonusPopup.Get();
  } else if (kind == 5) {
    popup = hud->networkInfoPopup.Get();
  }
  if (popup != nullptr && InfoPopup::Current() == popup) {
    popup->GetGameObject().SetActive(false);
    InfoPopup::ClearCurrent();
  }
}

void TileEdge::SetHighlight(bool value) {
  highlighted = value;
  ApplyHighlight();
}

void TileEdge::HighlightNetwork(bool applyToNetwork, bool kind6Only, int hoverState, int highlightState) {
  if (!applyToNetwork) {
    ApplyHighlight();
    return;
  }
  EdgeList targets = GetNetworkMembers(kind, false);
  const auto append = [&targets](const EdgeList& more) { targets.insert(targets.end(), more.begin(), more.end()); };
  if (kind != 6) {
    append(GetNetworkMembers(6, false));
  } else if (!kind6Only) {
    append(GetNetworkMembers(4, false));
    append(GetNetworkMembers(5, false));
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
  const float amount = hovered || highlighted ? 1.0f : 0.0f;
  for (const auto& renderer : highlightRenderers) {
    if (RendererMaterialSwapper* swapper = renderer.Get()) swapper->SetHighlightAmount(amount);
  }
}

}  // namespace gamecore
