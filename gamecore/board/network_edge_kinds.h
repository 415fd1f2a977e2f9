// The edge kinds with network behaviour of their own, which the tile factory puts in place of a
// plain TileEdge on sides of kinds 4, 5 and 6. After the base's network change, and only for
// committed changes:
// - Kind4Edge and Kind6Edge turn the size of their channel-4 network into damage and range
//   factors on the attacker of every upgrade host in it: each flood handles a tile once,
//   divides out the factors last applied for every network the flood now covers and multiplies
//   in the new ones, so a host's attacker carries its base values times one factor pair per
//   network it stands in, also after two of its networks merged. A network that
//   reaches a new best total for a host shows a growth effect on every tile of the network.
// - Kind5Edge keeps its side in a ScoringGroup and, when its channel-5 network changes, merges
//   the groups of the network's members into its own; Kind6Edge merges its channel-5 network.
// Preview changes touch neither bonuses nor groups. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "gamecore/board/tile_edge.h"

namespace gamecore {

class ScoringGroup;

class Kind4Edge : public TileEdge {
 public:
  float damageFactor = 1.0f;  // damage factor last applied for this edge's network
  float rangeFactor = 1.0f;   // range factor last applied for this edge's network
  // This edge's factors are the ones on its host's attacker for its network (of the host's
  // edges in one network, the one that handled the tile last).
  bool carriesBonus = false;

  // The committed network's factors: 1 + (sum of weight x 5 / 100) and 1 + (sum of weight x 3
  // / 100) over its kind-4 members, the sums divided by the all-kind-6 tile count when there is
  // one. Only while that count is above 0 does it record the network in the progress data, the
  // largest-network statistic and achievement 14.
  static void ComputeNetworkBonus(TileEdge& edge, float& damage, float& range, std::int32_t& total,
                                  std::int32_t& tiles6);
  // Applies the edge's network bonus to the upgrade host of its tile, once per flood (tiles).
  // damage and range are the edge's stored factors, updated in place.
  static void ApplyNetworkBonus(TileEdge& edge, float& damage, float& range, TileSet& tiles);
  // Scales the bonus part of both factors by the tile's best network upgrade (38: 1.75, 37: 1.5,
  // 36: 1.25); unchanged without a live host or any of them.
  static void AmplifyBonus(HexTile& tile, float& damage, float& range);

  void OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview) override;
};

class Kind5Edge : public TileEdge {
 public:
  std::shared_ptr<ScoringGroup> group;  // created on wake-up

  // Gathers the groups of the edge's committed kind-5 network into the edge's own group (the
  // larger level and awarded levels kept), then refreshes every host's indicators.
  static void MergeNetworkGroups(TileEdge& edge);

  void OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview) override;

 protected:
  void Awake() override;
};

class Kind6Edge : public TileEdge {
 public:
  float damageFactor = 1.0f;
  float rangeFactor = 1.0f;
  bool carriesBonus = false;

  // Kind4Edge::ApplyNetworkBonus with this edge's own factors.
  void ApplyNetworkBonus(TileSet& tiles);
  // Merges the groups of this edge's committed channel-5 network.
  void MergeKind5Network();

  void OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview) override;
};

}  // namespace gamecore
