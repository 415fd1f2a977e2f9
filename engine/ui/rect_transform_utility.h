// Conversions between window points and UI rectangles.
#pragma once

#include "engine/math/vector2.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
 public:
  // The window point in the rectangle's local units (from its pivot). Without a camera (an
  // overlay canvas) the point maps through the rectangle's layout; with one (camera mode) the
  // camera's ray through the point meets the plane of the rectangle's transform. False when
  // the ray misses that plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
};

}  // namespace engine::ui
