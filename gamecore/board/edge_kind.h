// EdgeKind and NetworkChannel: the kinds of a tile side and the network channels, with the rules
// between them, each written once here.
#pragma once

#include <array>
#include <cstdint>

namespace gamecore {

// Edge kinds 0 to 8, stored as their integers. 1 is the connector, 3 the universal side, 4 and 5
// the network kinds and 6 belongs to both networks.
enum class EdgeKind : std::int32_t { K0 = 0, Connector = 1, Plain = 2, Universal = 3, Network4 = 4,
                                     Network5 = 5, Both = 6, K7 = 7, K8 = 8 };

// A network's channel: 4 (kind-4 sides, edge kinds 4 and 6), 5 (kind-5 sides, edge kinds 5 and
// 6) or 1 (connector links, edge kind 1). The value is the edge kind the channel is named after.
enum class NetworkChannel : std::int32_t { Kind4 = 4, Kind5 = 5, Kind1 = 1 };

// The channels in the order a refresh floods them.
inline constexpr std::array<NetworkChannel, 3> kNetworkChannels{NetworkChannel::Kind4, NetworkChannel::Kind5,
                                                                NetworkChannel::Kind1};

constexpr EdgeKind ToEdgeKind(std::int32_t kind) { return static_cast<EdgeKind>(kind); }
constexpr std::int32_t ToInt(EdgeKind kind) { return static_cast<std::int32_t>(kind); }
constexpr std::int32_t ToInt(NetworkChannel channel) { return static_cast<std::int32_t>(channel); }

// A kind-4 or kind-5 network side.
constexpr bool IsNetworkKind(EdgeKind kind) { return kind == EdgeKind::Network4 || kind == EdgeKind::Network5; }

// Connectors face only connectors, except that the universal kind faces anything.
constexpr bool AreCompatible(EdgeKind a, EdgeKind b) {
  return (a == EdgeKind::Connector) == (b == EdgeKind::Connector) || a == EdgeKind::Universal ||
         b == EdgeKind::Universal;
}

// Equal kinds, or kind 6 with a network kind.
constexpr bool AreSameNetwork(EdgeKind a, EdgeKind b) {
  if (a == b) return true;
  return (a == EdgeKind::Both && IsNetworkKind(b)) || (b == EdgeKind::Both && IsNetworkKind(a));
}

// Whether a side of the kind belongs to the channel's networks; a channel value that names no
// channel takes only the kind of that value.
constexpr bool FitsChannel(EdgeKind kind, std::int32_t channel) {
  return ToInt(kind) == channel ||
         (kind == EdgeKind::Both && (channel == ToInt(NetworkChannel::Kind4) || channel == ToInt(NetworkChannel::Kind5)));
}

// A good join: equal kinds, the universal kind, or kind 6 against kinds 2, 4 or 5.
constexpr bool IsMatchedJoin(EdgeKind a, EdgeKind b) {
  if (a == b || a == EdgeKind::Universal || b == EdgeKind::Universal) return true;
  const auto sixWith = [](EdgeKind six, EdgeKind other) {
    return six == EdgeKind::Both && (other == EdgeKind::Plain || IsNetworkKind(other));
  };
  return sixWith(a, b) || sixWith(b, a);
}

}  // namespace gamecore
