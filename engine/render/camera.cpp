// The camera list and the perspective ray.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> cameras;  // in enable order
  return cameras;
}

std::vector<Camera::VolumeStackUpdate>& VolumeLog() {
  static std::vector<Camera::VolumeStackUpdate> log;
  return log;
}

}  // namespace

void Camera::UpdateVolumeStack() { VolumeLog().push_back({Time::FrameCount(), this}); }

const std::vector<Camera::VolumeStackUpdate>& Camera::VolumeStackUpdates() { return VolumeLog(); }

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

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Transform& transform = GetTransform();
  const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (position - transform.Position());
  const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
  if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
  const float x = local.x / (local.z * halfHeight * Aspect());
  const float y = local.y / (local.z * halfHeight);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  const float nx = position.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
  const float ny = position.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
  const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad) * position.z;
  const Vector3 local{nx * halfHeight * Aspect(), ny * halfHeight, position.z};
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

void Camera::OnEnable() { Cameras().emplace_back(this); }

void Camera::OnDisable() {
  auto& list = Cameras();
  const ObjectId id = Id();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Camera>& c) { return c.Id() == id; }),
             list.end());
}

void Camera::Reset() {
  Cameras().clear();
  VolumeLog().clear();
}

}  // namespace engine
