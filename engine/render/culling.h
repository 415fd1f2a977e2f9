// CPU culling and the draws over its result. A camera's culling keeps the active, enabled
// renderers whose object layer is in the camera's culling mask and whose world box meets the
// camera's view frustum (its six planes), and sets each renderer's visibility. A draw takes the
// culled renderers that pass its filtering and whose material's shader has a pass with one of
// its tags, ordered by sorting layer, render queue, then distance (nearest first for the opaque
// criteria).
#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/render/render_types.h"

namespace engine {

class Camera;
class Renderer;

struct Plane {
  Vector3 normal;  // pointing into the kept half-space
  float distance = 0.0f;
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
};

// The six planes of the camera's view: left, right, bottom, top, near, far (normals inward).
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
// Whether the box lies at least partly on the inner side of every plane.
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

// The planes and box test under the engine's geometry-utility names.
class GeometryUtility {
 public:
  // Fills the six planes (left, right, bottom, top, near, far) of the camera's view.
  static void CalculateFrustumPlanes(const Camera& camera, std::array<Plane, 6>& planes) {
    planes = engine::CalculateFrustumPlanes(camera);
  }
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    return engine::TestPlanesAABB(planes, bounds);
  }
};

struct CullingResults {
  Ref<Camera> camera;
  Vector3 cameraPosition;
  std::vector<Ref<Renderer>> visibleRenderers;  // in scene order
};

CullingResults Cull(Camera& camera);
// Forgets the renderer list cullings keep between frames (static-state reset).
void ResetCullingCache();

// The renderers a draw would draw, in order; empty for none.
std::vector<Renderer*> SelectForDraw(const CullingResults& culling, const DrawingSettings& drawing,
                                     const FilteringSettings& filtering);

}  // namespace engine
