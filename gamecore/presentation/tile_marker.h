// TileMarker: the marker component of kind 0. Stand-in: the kind; its visual comes with the
// presentation's own work.
#pragma once

#include "gamecore/presentation/marker_base.h"

namespace gamecore {

class TileMarker : public MarkerBase {
 public:
  std::int32_t MarkerKind() const override { return 0; }
};

}  // namespace gamecore
