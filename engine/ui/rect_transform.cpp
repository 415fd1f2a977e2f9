// UI rectangle layout.
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

// Whether an object has a rectangle decides what the UI draws.
RectTransform::RectTransform() { UiDrawList::MarkStructureChanged(); }
RectTransform::~RectTransform() { UiDrawList::MarkStructureChanged(); }
void RectTransform::OnDestroy() { UiDrawList::MarkStructureChanged(); }

Vector3 RectTransform::LocalScale() const { return GetGameObject().GetTransform().LocalScale(); }
void RectTransform::SetLocalScale(Vector3 scale) { GetGameObject().GetTransform().SetLocalScale(scale); }

// Nothing is cached: each call computes the frames up the parent chain again, so changes to
// anchors or scale show at once.
Rect RectTransform::LocalRect() const { return ComputeFrame().rect; }

RectTransform::Frame RectTransform::WindowFrame() {
  const auto w = static_cast<float>(Screen::Width());
  const auto h = static_cast<float>(Screen::Height());
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, Rect(0.0f, 0.0f, w, h)};
}

// A negative scale swaps the edges, hence the min and max: origin 100, scale -1 and a rectangle
// from -50 to 50 give 150 and 50, returned as 50 to 150.
Rect RectTransform::Frame::ScreenRect() const {
  const float x0 = origin.x + scale.x * rect.x;
  const float x1 = origin.x + scale.x * (rect.x + rect.width);
  const float y0 = origin.y + scale.y * rect.y;
  const float y1 = origin.y + scale.y * (rect.y + rect.height);
  return Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

// Recurses up through the parents until it meets a canvas, which takes the whole window whatever
// its own anchors say. A parent without a RectTransform also ends the walk: the window is used,
// not the grandparent's rectangle.
RectTransform::Frame RectTransform::ComputeFrame() const {
  const GameObject& object = GetGameObject();
  if (object.GetComponent<Canvas>() != nullptr) return WindowFrame();
  Frame parent = WindowFrame();  // an element outside any canvas lays out in the window
  if (object.Parent() != nullptr) {
    if (const auto* parentRect = object.Parent()->GetComponent<RectTransform>()) parent = parentRect->ComputeFrame();
  }
  return ComputeFrameIn(parent);
}

// In an 800 by 600 window with default anchors, pivot and size, an anchored position of (10, 0)
// puts both anchors at (400, 300) and the origin at (410, 300), with a local rectangle from (-50,
// -50) to (50, 50).
RectTransform::Frame RectTransform::ComputeFrameIn(const Frame& parent) const {
  const Rect& p = parent.rect;
  const Vector2 aMin{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  const Vector2 aMax{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  // With anchors at 0 and 1 the size delta is a margin: a width of 800 and a delta of -20 give
  // 780.
  const Vector2 size{aMax.x - aMin.x + sizeDelta_.x, aMax.y - aMin.y + sizeDelta_.y};
  const Vector2 pivotInParent{aMin.x + (aMax.x - aMin.x) * pivot_.x + anchoredPosition_.x,
                              aMin.y + (aMax.y - aMin.y) * pivot_.y + anchoredPosition_.y};
  const Vector3 local = LocalScale();
  Frame frame;
  // The parent's rectangle is relative to its own pivot, so this point is scaled by the parent and
  // added to the parent's origin. The element's own scale plays no part in where its pivot lands.
  frame.origin = {parent.origin.x + parent.scale.x * pivotInParent.x,
                  parent.origin.y + parent.scale.y * pivotInParent.y};
  frame.scale = {parent.scale.x * local.x, parent.scale.y * local.y};
  // Left unscaled; the scale is applied when the frame is mapped to the window.
  frame.rect = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  return frame;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const { return CornersOf(ComputeFrame()); }

// The order follows the local rectangle, so a negative scale mirrors the corners in the window
// rather than reordering them.
std::array<Vector3, 4> RectTransform::CornersOf(const Frame& f) {
  auto at = [&](float x, float y) { return Vector3{f.origin.x + f.scale.x * x, f.origin.y + f.scale.y * y, 0.0f}; };
  const Rect& r = f.rect;
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() const { return ComputeFrame().ScreenRect(); }

}  // namespace engine::ui
