// Axis-aligned box operations.
#include "engine/math/bounds.h"

#include "engine/math/mathf.h"

namespace engine {

// Both box tests and both ways of growing work on corners computed from centre and extents, and
// growing writes the merged corners back through SetMinMax. A negative extent puts Min above Max
// on that axis, so this test then fails for every point.
bool Bounds::Contains(Vector3 point) const {
  const Vector3 min = Min();
  const Vector3 max = Max();
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
         point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
         aMax.z >= bMin.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

// Two opposite corners suffice, because the point overload merges minimum and maximum separately
// on each axis.
void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
  const Vector3 min = Min();
  const Vector3 max = Max();
  return {Mathf::Clamp(point.x, min.x, max.x), Mathf::Clamp(point.y, min.y, max.y),
          Mathf::Clamp(point.z, min.z, max.z)};
}

}  // namespace engine
