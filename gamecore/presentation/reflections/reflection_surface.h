// ReflectionSurface: marks renderers as reflective surfaces of the screen-space reflections.
// So far only its shared state is here: the list of enabled surfaces and the flag that makes the
// main pass re-apply every surface's materials on its next frame.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace gamecore {

class ReflectionSurface : public engine::Component {
 public:
  // The enabled surfaces.
  static std::vector<engine::Ref<ReflectionSurface>>& Registered() {
    static std::vector<engine::Ref<ReflectionSurface>> registered;
    return registered;
  }
  // Set by the settings' quality presets and the feature's validation; the main pass clears it
  // after its surface loop.
  static inline bool SurfacesChanged = false;

  static void Reset() {
    Registered().clear();
    SurfacesChanged = false;
  }
};

}  // namespace gamecore
