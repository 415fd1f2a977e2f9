// How a canvas scales with the window: the resolution its layout was made for, how far the
// width (0) or the height (1) decides the scale, and the scale factor of a constant-size canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

 private:
  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine::ui
