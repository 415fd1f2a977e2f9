// RenderEffectDriver: static entry points that stamp the board's render effect at a world
// position on the scene's board effect surface. Stand-in: TriggerAt and TriggerFixed;
// ResetEffect and the unused entry points come with the presentation's own work.
#pragma once

#include "engine/math/vector3.h"

namespace gamecore {

class RenderEffectDriver {
 public:
  static constexpr float kFixedStrength = 35.0f;

  // Fire and forget; without a board effect surface in the loaded scenes nothing is stamped.
  static void TriggerAt(engine::Vector3 position, float strength);
  static void TriggerFixed(engine::Vector3 position);
  // The effect's level back to 1.0 (a level start); the level editor opens it at 0.
  static void ResetEffect();
  static void SetEffectLevel(float level);
};

}  // namespace gamecore
