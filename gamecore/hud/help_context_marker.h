// HelpContextMarker: publishes a help-book page while enabled. Stand-in: the page it publishes;
// publishing it and the help glyphs come with the interface's own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class HelpContextMarker : public engine::Component {
 public:
  std::int32_t Page = 0;  // the page this marker publishes
};

}  // namespace gamecore
