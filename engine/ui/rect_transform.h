// The rectangle of a UI element, laid out inside its parent's rectangle (or the window, on an
// object with a Canvas).
//
// Layout: the anchors are fractions of the parent's rectangle; the element's size is the anchor
// span plus SizeDelta; its pivot (a fraction of its own size) sits at the point between the
// anchors given by the pivot, moved by AnchoredPosition. Local scale (the object's transform)
// scales the element and its children about the pivot. Rotation is not supported. With both
// anchors at (0, 0) under a canvas, the anchored position is the pivot's window position.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  RectTransform();
  ~RectTransform() override;
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  Vector3 LocalScale() const;
  void SetLocalScale(Vector3 scale);

  // The element's rectangle in its own units, relative to the pivot.
  Rect LocalRect() const;
  // Window-pixel corners: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The window-pixel rectangle (the corners' bounds).
  Rect ScreenRect() const;

  // Where a rectangle sits: its local rectangle and how local units map to the window.
  struct Frame {
    Vector2 origin;  // window position of the local origin (the pivot)
    Vector2 scale;   // window pixels per local unit
    Rect rect;       // the rectangle in local units
    Rect ScreenRect() const;
  };
  // The window, as a canvas lays it out.
  static Frame WindowFrame();
  // This element's frame inside its parent's frame (the window's on a canvas object).
  Frame ComputeFrameIn(const Frame& parent) const;
  Frame ComputeFrame() const;
  // Window-pixel corners of a frame's rectangle, in GetWorldCorners's order.
  static std::array<Vector3, 4> CornersOf(const Frame& frame);

 protected:
  void OnDestroy() override;

 private:

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
