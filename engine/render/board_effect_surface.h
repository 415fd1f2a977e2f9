// BoardEffectSurface: the render pipeline's board effect surface, as data: it records every
// stamp and fill it is asked for instead of painting an effect texture.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class BoardEffectSurface : public Component {
 public:
  struct Stamp {
    Vector3 position;
    float size = 0.0f;
    float value = 0.0f;
    bool flag = false;
    float weight = 0.0f;
    std::array<float, 4> further{};
    int mode = 0;
  };

  // Paints a circular mark centred on the position's horizontal coordinates.
  void StampAt(const Stamp& stamp) { stamps.push_back(stamp); }
  // Sets every texel to white with the alpha (0 to 1); earlier marks are gone.
  void Fill(float alpha) {
    stamps.clear();
    fillAlpha = alpha;
  }

  std::vector<Stamp> stamps;  // the marks since the last fill, in order
  float fillAlpha = 1.0f;
};

}  // namespace engine
