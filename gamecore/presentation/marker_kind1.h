// MarkerKind1: the marker of kind 1. When its trigger fires it clears its cell and plays the
// board effect at its position.
#pragma once

#include "gamecore/presentation/marker_base.h"

namespace gamecore {

class MarkerKind1 : public MarkerBase {
 public:
  static constexpr float kEffectSize = 70.0f;

  std::int32_t GetKind() const override { return 1; }
  void OnTriggered() override;
};

}  // namespace gamecore
