// Window points to rectangle-local points.
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Maps a window point into a rectangle's local units by one of two routes, chosen by whether a
// camera is given. Without one, the layout frame's origin is subtracted and its scale divided out:
// origin x 100, scale 2 and point x 300 give 100. With one, the point becomes a ray that is cut
// with the transform's plane. On false, localPoint keeps its old value.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  if (camera == nullptr) {
    const RectTransform::Frame frame = rect.ComputeFrame();
    if (frame.scale.x == 0.0f || frame.scale.y == 0.0f) return false;
    localPoint = {(screenPoint.x - frame.origin.x) / frame.scale.x, (screenPoint.y - frame.origin.y) / frame.scale.y};
    return true;
  }
  const Transform& transform = rect.GetGameObject().GetTransform();
  const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  const Vector3 normal = transform.Forward();
  const float denominator = Vector3::Dot(normal, ray.direction);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(denominator) < 1e-6f) return false;
  const float distance = Vector3::Dot(normal, transform.Position() - ray.origin) / denominator;
  // A negative distance puts the plane behind the ray's origin.
  if (distance < 0.0f) return false;
  const Vector3 hit = ray.origin + ray.direction * distance;
  const Vector3 local = transform.InverseTransformPoint(hit);
  localPoint = {local.x, local.y};
  return true;
}

}  // namespace engine::ui
