// The edge kinds with network behaviour of their own: Kind4Edge, Kind5Edge and Kind6Edge. The
// tile factory puts them in place of a plain TileEdge on sides of kinds 4, 5 and 6; their
// network bonuses and scoring groups come with their own work, so for now they behave as the
// base edge.
#pragma once

#include "gamecore/board/tile_edge.h"

namespace gamecore {

class Kind4Edge : public TileEdge {};
class Kind5Edge : public TileEdge {};
class Kind6Edge : public TileEdge {};

}  // namespace gamecore
