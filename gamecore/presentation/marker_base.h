// MarkerBase: base of the marker components of board objects and tiles: two int settings and a
// kind query. Stand-in: the settings; the markers' visuals come with the presentation's own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class MarkerBase : public engine::Component {
 public:
  std::int32_t first = 0;
  std::int32_t second = 0;
  // 0 TileMarker, 1 MarkerKind1, 2 MarkerKind2, as a saved ObjectMarkerEntry names them.
  virtual std::int32_t MarkerKind() const = 0;
};

}  // namespace gamecore
