// RenderEffectDriver: static entry points that stamp the board's render effect at a world
// position, or fill the whole effect, on the first live board effect surface.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class RenderEffectDriver : public engine::Component {
 public:
  static constexpr float kDefaultSize = 35.0f;

  // Fire and forget. Without a live surface one error is logged per level and nothing else
  // happens, so the caller goes on.
  static void TriggerAt(engine::Vector3 position, float size);
  static void TriggerFixed(engine::Vector3 position);
  static void TriggerMarked(engine::Vector3 position);
  static void TriggerDefault(engine::Vector3 position);
  // Every texel opaque white: the marks of a previous level are gone.
  static void ResetEffect();
  // Every texel transparent white (the level editor's board).
  static void ClearEffect();

  // Level scope: the missing-surface error is logged again in the next level.
  static void Reset();
};

}  // namespace gamecore
