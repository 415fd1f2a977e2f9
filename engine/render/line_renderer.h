// LineRenderer: a line through points in world space, drawn with one material. Nothing is
// drawn headless; code and tests read the material, the points and the enabled state.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace engine {

class LineRenderer : public Component {
 public:
  Ref<Material> material;

  void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
  const std::vector<Vector3>& Positions() const { return positions_; }
  int PositionCount() const { return static_cast<int>(positions_.size()); }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
