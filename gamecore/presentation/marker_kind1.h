// MarkerKind1: the marker component of kind 1. Stand-in: the kind; its visual comes with the
// presentation's own work.
#pragma once

#include "gamecore/presentation/marker_base.h"

namespace gamecore {

class MarkerKind1 : public MarkerBase {
 public:
  std::int32_t MarkerKind() const override { return 1; }
};

}  // namespace gamecore
