// TileEdge: one of the six sides of a HexTile, with its EdgeKind and the rules of which kinds
// may touch and which count as a good join.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class HexTile;

// Edge kinds 0 to 8. 1 is the connector, 3 the universal side, 4 and 5 the network kinds and 6
// belongs to both networks.
enum class EdgeKind : std::int32_t { K0 = 0, Connector = 1, Plain = 2, Universal = 3, Network4 = 4,
                                     Network5 = 5, Both = 6, K7 = 7, K8 = 8 };

// Written to the indicator effect's state property.
enum class EdgeIndicatorState : std::uint32_t { Conflict = 1, Open = 2, Matched = 3 };

class TileEdge : public engine::Component {
 public:
  using EdgeList = std::vector<engine::Ref<TileEdge>>;

  std::int32_t kind = 0;  // EdgeKind, set by the tile factory
  // Edges of the same tile in the same network piece, this edge included.
  EdgeList siblings;
  engine::Ref<HexTile> tile;  // cached owning tile; filled on wake-up
  std::int32_t networkSize = 0;
  EdgeList kind4Members, kind5Members, kind1Members;
  EdgeList previewKind4Members, previewKind5Members, previewKind1Members;
  bool forcedConflict = false;
  bool hovered = false;
  bool highlighted = false;
  std::int32_t weight = 1;  // this member's weight in the network bonus
  engine::Ref<engine::Component> sideCap;  // closes the open side until it is joined
  // The tile's rotation when last cached; every facing computation uses it. All zero until
  // first cached.
  engine::Quaternion cachedRotation{0.0f, 0.0f, 0.0f, 0.0f};
  std::int32_t variantIndex = -1;
  std::int32_t variantKind = 0;

  HexTile* GetTile();
  HexCell GetFacingCell();
  HexTile* GetFacingTile();
  TileEdge* GetFacingEdge();
  bool FacesActiveTile();
  static bool AreCompatible(int a, int b);
  static bool AreSameNetwork(int a, int b);
  bool IsMatched();
  bool HasConflict();
  bool IsBlockedOpenEnd();
  void SetForcedConflict(bool value);
  void RefreshIndicator();
  void RemoveSideCaps();
  int GetVariantIndex();
  bool IsVariantStale();
  void PickVariant();
  void RestoreVariant(int index);
  std::pair<int, int> GetSaveEntry() const { return {kind, variantIndex}; }
  void SetCachedRotation(const engine::Quaternion& rotation) { cachedRotation = rotation; }
};

}  // namespace gamecore
