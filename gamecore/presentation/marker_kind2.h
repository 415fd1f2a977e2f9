// MarkerKind2: the marker of kind 2. When its trigger fires the camera flies to look at it,
// holds and flies back.
#pragma once

#include "gamecore/presentation/marker_base.h"

namespace gamecore {

class MarkerKind2 : public MarkerBase {
 public:
  static constexpr float kTargetOffsetZ = 50.0f;
  static constexpr float kFocusDistance = 300.0f;
  static constexpr float kHoldSeconds = 2.0f;

  std::int32_t GetKind() const override { return 2; }
  void OnTriggered() override;
};

}  // namespace gamecore
