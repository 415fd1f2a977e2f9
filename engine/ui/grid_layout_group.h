// A UI grid layout: lays its children out in rows of a fixed column count.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine::ui {

class GridLayoutGroup : public Component {
 public:
  // The fixed number of columns (the width of a row).
  std::int32_t constraintCount = 4;
};

}  // namespace engine::ui
