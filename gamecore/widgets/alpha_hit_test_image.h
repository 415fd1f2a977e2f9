// Lets clicks pass through the transparent parts of the image on its object (alpha below 0.5).
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class AlphaHitTestImage : public engine::Component {
 public:
  static constexpr float kThreshold = 0.5f;

 protected:
  void Awake() override;
};

}  // namespace gamecore
