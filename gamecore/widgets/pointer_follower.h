// Placing interface elements by the software cursor or a selected element. A PointerFollower
// component marks the rectangle a marker moves (its first field); the static operations place
// rectangles.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

class PointerFollower : public engine::Component {
 public:
  // The rectangle the marker moves.
  engine::Ref<engine::ui::RectTransform> Rect;

  // The software cursor shows and lies within the rectangle's corners (bounds included).
  static bool IsSoftwareCursorOver(const engine::ui::RectTransform& rect);
  // Where a tooltip-like rectangle goes beside the cursor: inside the window's width, below
  // the cursor in the upper half, above it in the lower half (overlay canvases); the cursor in
  // the canvas's world space (camera canvases); zero otherwise.
  static engine::Vector3 PositionNearCursor(const engine::ui::Canvas& canvas, const engine::ui::RectTransform& rect);
  // Moves the marker's rectangle so that the target sits 125 units below it (positions
  // compared in the marker's local space), after a canvas update.
  static void AlignBelowTarget(PointerFollower& marker, const engine::ui::RectTransform& target);
};

}  // namespace gamecore
