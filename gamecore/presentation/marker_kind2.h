// MarkerKind2: the marker component of kind 2. Stand-in: the kind; its visual comes with the
// presentation's own work.
#pragma once

#include "gamecore/presentation/marker_base.h"

namespace gamecore {

class MarkerKind2 : public MarkerBase {
 public:
  std::int32_t MarkerKind() const override { return 2; }
};

}  // namespace gamecore
