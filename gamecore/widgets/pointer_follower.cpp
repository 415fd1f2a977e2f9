// Cursor tests and placements.
#include "gamecore/widgets/pointer_follower.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "gamecore/input/software_cursor.h"

namespace gamecore {
namespace {
// Tests whether the software cursor is over a rectangle, works out a position near the cursor, and
// lines a marker up with a target. The position is only returned, and moving the rectangle is left
// to the caller; the alignment writes to the marker's rectangle itself. Without a cursor the test
// is false and the position is worked out from zero.
constexpr float kBelowCursor = 80.0f;
constexpr float kAboveCursor = 20.0f;
constexpr float kMarkerGap = 125.0f;

// A rectangle's pivot in window pixels, in the local units of the frame given.
engine::Vector2 InFrame(const engine::ui::RectTransform::Frame& frame, engine::Vector2 window) {
  // With origin 100 and scale 2, window x 300 becomes 100. The scale must not be zero on either
  // axis.
  return {(window.x - frame.origin.x) / frame.scale.x, (window.y - frame.origin.y) / frame.scale.y};
}
}  // namespace

bool PointerFollower::IsSoftwareCursorOver(const engine::ui::RectTransform& rect) {
  const SoftwareCursor* cursor = SoftwareCursor::Instance();
  if (cursor == nullptr || !cursor->IsPointerVisible()) return false;
  const engine::Vector3 p = cursor->GetPosition();
  const auto corners = rect.GetWorldCorners();
  // Grows a box from the first corner, so the corner order does not matter. A rotated rectangle is
  // tested by its upright bounds, and the edges count as inside. The cursor and the corners are
  // compared without conversion, so they must share one space.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

engine::Vector3 PointerFollower::PositionNearCursor(const engine::ui::Canvas& canvas,
                                                    const engine::ui::RectTransform& rect) {
  const SoftwareCursor* cursor = SoftwareCursor::Instance();
  const engine::Vector3 pointer = cursor != nullptr ? cursor->GetPosition() : engine::Vector3::Zero();
  switch (canvas.GetRenderMode()) {
    case engine::ui::RenderMode::ScreenSpaceOverlay: {
      const engine::ui::RectTransform::Frame frame = rect.ComputeFrame();
      // The frame's scale turns the local size into window pixels, the unit of the screen size
      // below.
      const float w = frame.rect.width * frame.scale.x;
      const float h = frame.rect.height * frame.scale.y;
      const auto screenW = static_cast<float>(engine::Screen::Width());
      const auto screenH = static_cast<float>(engine::Screen::Height());
      float x = pointer.x;
      float y = pointer.y;
      // The position is treated as the rectangle's centre: 400 wide at x 1850 in a 1920 window
      // moves to 1720. The left edge is tested last, so a rectangle wider than the window keeps
      // its left edge at 0.
      if (x + w / 2.0f > screenW) x = screenW - w / 2.0f;
      if (x - w / 2.0f < 0.0f) x = w / 2.0f;
      // Moves the rectangle from the cursor towards the middle of the window. At height 1080,
      // scale 1 and h 200, a pointer at y 900 gives 720 and one at 300 gives 420.
      if (y > screenH / 2.0f) {
        y -= kBelowCursor * frame.scale.y + h / 2.0f;
      } else {
        y += kAboveCursor * frame.scale.y + h / 2.0f;
      }
      return {x, y, pointer.z};
    }
    case engine::ui::RenderMode::ScreenSpaceCamera: {
      const auto* canvasRect = canvas.GetGameObject().GetComponent<engine::ui::RectTransform>();
      engine::Vector2 local;
      // A canvas without a rectangle, or a point that cannot be converted, gives the zero vector.
      if (canvasRect == nullptr ||
          !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, {pointer.x, pointer.y},
                                                                               engine::Camera::Main(), local)) {
        return engine::Vector3::Zero();
      }
      // The local point has depth 0, so the result lies in the canvas's own plane.
      return canvas.GetGameObject().GetTransform().TransformPoint({local.x, local.y, 0.0f});
    }
    default:
      return engine::Vector3::Zero();
  }
}

void PointerFollower::AlignBelowTarget(PointerFollower& marker, const engine::ui::RectTransform& target) {
  // Brings pending layout up to date first, as the frames read below would otherwise be old.
  engine::ui::Canvas::ForceUpdateCanvases();
  engine::ui::RectTransform& rect = *marker.Rect;
  const auto* own = marker.GetGameObject().GetComponent<engine::ui::RectTransform>();
  // Both origins are measured in the marker object's frame, or in the window's when it has no
  // rectangle, so their difference is in one unit.
  const engine::ui::RectTransform::Frame space =
      own != nullptr ? own->ComputeFrame() : engine::ui::RectTransform::WindowFrame();
  const engine::Vector2 rectLocal = InFrame(space, rect.ComputeFrame().origin);
  const engine::Vector2 targetLocal = InFrame(space, target.ComputeFrame().origin);
  // Sets x to 0 and derives only y: local heights of 300 for the marker and 100 for the target
  // give 75.
  rect.SetAnchoredPosition({0.0f, rectLocal.y - targetLocal.y - kMarkerGap});
}

}  // namespace gamecore
