// EdgeHoverRelay: the hover hand-over to the tile's first edge of the kind.
#include "gamecore/combat/edge_hover_relay.h"

#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

// Passes pointer hover on to a tile edge, looked up afresh on each event. The first live edge of
// the kind wins; a missing tile or match means nothing happens.
TileEdge* EdgeHoverRelay::MatchingEdge() const {
  const HexTile* owner = tile.Get();
  if (owner == nullptr) return nullptr;
  for (const auto& ref : owner->edges) {
    if (TileEdge* edge = ref.Get(); edge != nullptr && edge->kind == edgeKind) return edge;
  }
  return nullptr;
}

void EdgeHoverRelay::OnPointerEnter() {
  if (GameHud::Instance() == nullptr || InfoPopup::Current() != nullptr) return;
  if (TileEdge* edge = MatchingEdge()) edge->OnPointerEnter();
}

void EdgeHoverRelay::OnPointerExit() {
  // Unlike the enter side, an open info popup doesn't stop the exit, so a highlight begun before
  // the popup opened can still end.
  if (GameHud::Instance() == nullptr) return;
  if (TileEdge* edge = MatchingEdge()) edge->OnPointerExit();
}

}  // namespace gamecore
