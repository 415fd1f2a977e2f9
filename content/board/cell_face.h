// The flat hexagon a board piece shows to a camera's raster: one cell's size, pointy side up, in
// the tile plane, coloured by the piece's kind.
#pragma once

#include <cmath>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace content {

// Cell centres lie 34.64 apart along a row: a pointy-top hexagon of circumradius 20.
inline std::vector<engine::Vector3> CellHexagon(float radius = 20.0f) {
  std::vector<engine::Vector3> points;
  for (int i = 0; i < 6; ++i) {
    const float angle = (30.0f + 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    points.push_back({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
  }
  return points;
}

// Tile kinds 0 to 8 and board-object kinds by a hue each; other kinds wrap.
inline engine::Color TileKindColour(int kind) {
  static const engine::Color kColours[9] = {{0.55f, 0.45f, 0.30f}, {0.80f, 0.75f, 0.35f}, {0.35f, 0.65f, 0.30f},
                                            {0.60f, 0.60f, 0.65f}, {0.25f, 0.45f, 0.80f}, {0.90f, 0.85f, 0.70f},
                                            {0.75f, 0.35f, 0.25f}, {0.45f, 0.30f, 0.60f}, {0.20f, 0.70f, 0.70f}};
  return kColours[((kind % 9) + 9) % 9];
}

inline engine::Color ObjectKindColour(int kind) {
  if (kind == 0) return {0.30f, 0.25f, 0.20f};
  return engine::Color::HSVToRGB(static_cast<float>(kind) * 0.137f, 0.5f, 0.5f, false);
}

}  // namespace content
