// The UI's drawable graphics in draw order, kept between frames.
//
// Drawn, bottom-most first: every enabled graphic on an active object with a RectTransform
// under an enabled Canvas, canvases by sort order (lowest first, a stable order), graphics in
// hierarchy order within a canvas. The list holds the structure only, from the canvases down:
// which objects, components and canvases take part and in what order. It is walked again only
// when that structure changed; every other call re-checks it with pointer and flag compares
// over the objects under the canvases (nothing above or beside them) and lays the rectangles
// out again from their current values, so a moved, resized or scaled element is seen at once.
//
// What changes the structure: a canvas, RectTransform or graphic added, removed, enabled or
// disabled (the components tell the list); an object under a canvas activated, deactivated,
// added, removed or moved among its siblings, a canvas's object moved, a canvas's sort order
// or enabled flag changed (seen by the re-check).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class Text;

struct DrawnGraphic {
  Graphic* graphic = nullptr;
  const Image* image = nullptr;  // the graphic, when it is an image
  const Text* text = nullptr;    // the graphic, when it is a text
  const Canvas* canvas = nullptr;  // the nearest canvas above (or on) the graphic's object
  int sortOrder = 0;               // that canvas's sort order
  Rect screenRect;                 // the rectangle ray casts test, in window pixels
  // The rectangle as RectTransform::ComputeFrame lays it out (it differs from the one above
  // only under objects without a RectTransform between the canvas and the graphic).
  RectTransform::Frame ownFrame;
  std::size_t node = 0;  // internal: the object's place in the walk
};

class UiDrawList {
 public:
  // The list for the current runtime, its rectangles laid out now. Valid until the next call.
  static const std::vector<DrawnGraphic>& Current();
  // The structure must be walked again on the next call.
  static void MarkStructureChanged();
  // Canvases known to the list (made and not yet freed).
  static void AddCanvas(Canvas* canvas);
  static void RemoveCanvas(Canvas* canvas);
  static void Reset();
};

}  // namespace engine::ui
