// What the UI drew in the last frame: one entry per active graphic on a canvas, canvases by
// sort order (lowest first), graphics in hierarchy order within a canvas. Recorded in the
// frame's render phase, for tests and the headless player to read.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine::ui {

struct UiDrawEntry {
  std::string objectName;
  std::string kind;        // "image" or "text"
  std::string spriteName;  // images: the sprite's name, empty when missing
  std::string text;        // texts
  Color color;
  int sortOrder = 0;
  std::array<Vector3, 4> corners{};  // as RectTransform::GetWorldCorners
  Vector3 scale{1.0f, 1.0f, 1.0f};   // the element's local scale
};

class UiDrawRecord {
 public:
  static const std::vector<UiDrawEntry>& LastFrame();
  // Records the current UI now (also what the render phase does).
  static void Capture();
  // Adds the render step to the current runtime once.
  static void EnsureAttached();
  static void Reset();
};

}  // namespace engine::ui
