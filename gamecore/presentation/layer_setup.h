// LayerSetup: resolves the ground layer into a mask when it wakes and answers the height of
// the ground under a point. The camera rig builds its pan-bounds mask from the same layer name.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class LayerSetup : public engine::Component {
 public:
  // The ground layer's name in the layer table.
  static constexpr const char* kGroundLayerName = "Ground";

  // The component that woke last, or null.
  static LayerSetup* Instance();
  // Bit n set for the resolved ground layer n; 0 before any wake.
  static int GroundMask();

  // The y of the nearest ground hit of a ray cast down from 1000 above the point (the
  // earliest hit on equal distances); the point's own y when nothing is hit or before any
  // LayerSetup woke. Allocates nothing.
  static float GroundHeightAt(engine::Vector3 point);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
