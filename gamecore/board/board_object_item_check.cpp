// BoardObjectItemCheck: the lit marker and the side weights.
#include "gamecore/board/board_object_item_check.h"

#include "engine/core/transform.h"
#include "gamecore/board/edge_kind.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

// Walks the sides of the placed tile once, raising each weight and looking for kind 4 on the way.
// One such side is enough to show the lit child and, after the loop, to play the sound at the
// tile.
void BoardObjectItemCheck::OnTilePlaced(HexTile* tile) {
  BoardObject::OnTilePlaced(tile);
  if (tile == nullptr || !engine::IsAlive(tile)) return;
  bool anyKind4 = false;
  for (const auto& edgeRef : tile->edges) {
    TileEdge* edge = edgeRef.Get();
    if (edge == nullptr) continue;
    if (edge->Kind() == EdgeKind::Network4) {
      if (engine::GameObject* lit = litChild.Get()) lit->SetActive(true);
      anyKind4 = true;
    }
    // Outside the kind check on purpose of the count: sides of other kinds gain weight too, and
    // only null edges are skipped.
    ++edge->weight;
  }
  // Tested after the loop, so a tile with three kind-4 sides still plays the sound once.
  if (!anyKind4) return;
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (SfxPool* pool = SfxPool::Instance(); pool != nullptr && hub != nullptr) {
    pool->PlayAt(tile->GetTransform().Position(), hub->itemCheck);
  }
}

}  // namespace gamecore
