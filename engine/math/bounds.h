// Axis-aligned 3-D box by centre and extents (half sizes).
#pragma once

#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Faces included.
  bool Contains(Vector3 point) const;
  // Closed overlap: boxes that touch intersect.
  bool Intersects(const Bounds& other) const;
  // Grows the box to hold point (or the other box).
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows the size by amount on every axis.
  void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  void Expand(Vector3 amount) { extents += amount * 0.5f; }
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
