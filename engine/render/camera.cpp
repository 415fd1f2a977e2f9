// The camera list and the perspective ray.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> cameras;  // in enable order
  return cameras;
}

}  // namespace

Camera* Camera::Main() {
  for (const Ref<Camera>& ref : Cameras()) {
    Camera* camera = ref.Get();
    if (camera != nullptr && camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(kMainCameraTag)) {
      return camera;
    }
  }
  return nullptr;
}

int Camera::PixelWidth() const { return std::max(1, Screen::Width()); }
int Camera::PixelHeight() const { return std::max(1, Screen::Height()); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Ray Camera::ScreenPointToRay(Vector3 position) const {
  const float nx = position.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
  const float ny = position.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
  const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad) * nearClipPlane;
  const Vector3 local{nx * halfHeight * Aspect(), ny * halfHeight, nearClipPlane};
  const Transform& transform = GetTransform();
  const Vector3 eye = transform.Position();
  const Vector3 onNearPlane = eye + transform.Rotation() * local;
  return Ray(onNearPlane, onNearPlane - eye);
}

void Camera::OnEnable() { Cameras().emplace_back(this); }

void Camera::OnDisable() {
  auto& list = Cameras();
  const ObjectId id = Id();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Camera>& c) { return c.Id() == id; }),
             list.end());
}

void Camera::Reset() { Cameras().clear(); }

}  // namespace engine
