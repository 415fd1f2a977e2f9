// ReflectionsRendererFeature: the screen-space reflections feature of the render pipeline. Only
// its global switch is here so far: while it is false the feature adds no pass.
#pragma once

namespace gamecore {

class ReflectionsRendererFeature {
 public:
  // The global switch, true from start-up (a constant initialiser, no start-up code).
  static inline bool Enabled = true;

  static void Reset() { Enabled = true; }
};

}  // namespace gamecore
