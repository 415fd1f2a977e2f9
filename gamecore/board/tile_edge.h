// TileEdge: one of the six sides of a HexTile, with its EdgeKind, the rules of which kinds may
// touch and which count as a good join, the side's indicator, cap and decoration variant, and
// the network member lists that floods over facing and sibling edges fill.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/render/visual_effect.h"
#include "gamecore/board/edge_kind.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/network_member_list.h"

namespace gamecore {

class HexTile;
class RendererMaterialSwapper;
class ScoringGroup;

// Written to the indicator effect's state property.
enum class EdgeIndicatorState : std::uint32_t { Conflict = 1, Open = 2, Matched = 3 };

// The component on an edge object that closes the side until the side is joined.
class SideCap : public engine::Component {};

class TileEdge : public engine::Component {
 public:
  using EdgeList = std::vector<engine::Ref<TileEdge>>;
  // A channel's member list; the members of one network share it.
  using MemberList = NetworkMemberList;
  // What one flood hands to every member it reached; the base edge does not use it. The
  // network kinds keep in it the tiles they handled and the last network bonus they worked
  // out, which holds for every member reading the same lists within the flood.
  struct TileSet {
    std::vector<engine::Ref<HexTile>> tiles;
    struct Bonus {
      std::shared_ptr<const EdgeList> lists[3];  // the channel lists the bonus was read from
      bool known = false;
      float damage = 0.0f;
      float range = 0.0f;
      std::int32_t total = 0;
      std::int32_t tiles6 = 0;
      std::int32_t members = 0;
    } bonus;
    // The kind-5 group the last member merged its network into, and the lists it read.
    struct Merge {
      std::shared_ptr<const EdgeList> lists[3];
      std::shared_ptr<ScoringGroup> group;
    } merge;
  };

  // The name of the indicator effect's state property (1 conflict, 2 open, 3 matched).
  static constexpr const char* kIndicatorStateProperty = "EdgeState";

  std::int32_t kind = 0;  // EdgeKind as stored, set by the tile factory
  // The tile's rotation when last cached; every facing computation uses it. All zero until
  // first cached. Next to the kind, so that a facing read of the edge touches one cache line.
  engine::Quaternion cachedRotation{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::VisualEffect> indicator;  // the compatibility indicator of this side
  // Edges of the same tile in the same network piece, this edge included.
  EdgeList siblings;
  engine::Ref<HexTile> tile;  // cached owning tile; filled on wake-up
  // This side's decoration renderers that show the hover highlight.
  std::vector<engine::Ref<RendererMaterialSwapper>> highlightRenderers;
  std::int32_t networkSize = 0;  // member count of the last network change that reached this edge
  MemberList kind4Members, kind5Members, kind1Members;
  MemberList previewKind4Members, previewKind5Members, previewKind1Members;
  bool forcedConflict = false;  // marked as conflicting by a placement rule
  bool hovered = false;         // the pointer is over this edge's network
  bool highlighted = false;     // the game highlights the network
  std::int32_t weight = 1;  // this member's weight in the network bonus
  engine::Ref<engine::Component> sideCap;  // closes the open side until it is joined
  std::int32_t variantIndex = -1;  // decoration variant of this side; -1 = none picked
  std::int32_t variantKind = 0;    // the kind when the variant was picked

  EdgeKind Kind() const { return ToEdgeKind(kind); }

  // --- tile and facing ---
  HexTile* GetTile();
  // The cell this side faces, from the tile's cell and the cached rotation; none when the edge
  // has no tile or is not in its tile's edge array.
  std::optional<HexCell> GetFacingCell();
  HexTile* GetFacingTile();
  // The edge of the facing tile that faces back, or null.
  TileEdge* GetFacingEdge();
  bool FacesActiveTile();

  // --- kind rules ---
  static bool AreCompatible(int a, int b);
  static bool AreSameNetwork(int a, int b);
  // Whether a kind belongs to a network channel.
  static bool FitsChannel(int kind, int channel);
  bool IsMatched();
  bool HasConflict();
  bool IsBlockedOpenEnd();

  // --- indicator and caps ---
  void SetForcedConflict(bool value);
  void RefreshIndicator();
  void RemoveSideCaps();

  // --- decoration variant ---
  int GetVariantIndex();
  bool IsVariantStale();
  void PickVariant();
  void RestoreVariant(int index);
  std::pair<int, int> GetSaveEntry() const { return {kind, variantIndex}; }
  void SetCachedRotation(const engine::Quaternion& rotation) { cachedRotation = rotation; }

  // --- networks ---
  void RefreshNetworks(bool preview);
  void FloodNetwork(int channel, bool preview);
  // Stores the network of one channel; the network kinds add their own reaction.
  virtual void OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview);
  // The members of this edge's networks (channels 4, 5, then 1 of the mode) of exactly that
  // kind, each once.
  EdgeList GetNetworkMembers(int kind, bool preview);
  int NetworkTileCount();
  bool ChannelHasOpenEnd(int channel, bool preview);
  static bool HasOpenEnd(const EdgeList& members);
  // The member list of a channel and mode; null for another channel.
  MemberList* ChannelList(int channel, bool preview);

  // --- hover and highlight ---
  void OnPointerEnter();
  void OnPointerExit();
  void SetHighlight(bool value);
  // hoverState / highlightState: 1 sets the flag, 2 clears it, 0 leaves it.
  void HighlightNetwork(bool applyToNetwork, bool kind6Only, int hoverState, int highlightState);
  void ApplyHighlight();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace gamecore
