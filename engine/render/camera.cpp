// The camera list and the perspective ray.
#include "engine/render/camera.h"
#include "engine/render/culling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/scene_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/render/render_log.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/render/volume.h"

namespace engine {
namespace {

// Projects renderer outlines into a camera's target texture as flat polygons, and converts between
// screen, viewport and world positions. Enabled cameras sit in a shared list that Main and
// AllCameras search in enable order, skipping references that no longer resolve. Two further
// shared logs record each Render call and each volume stack update, and grow until Reset. Render
// works with the target's size, whereas the conversions use the screen's, even for a camera that
// has a target.
std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> cameras;  // in enable order
  return cameras;
}

std::vector<Camera::VolumeStackUpdate>& VolumeLog() {
  static std::vector<Camera::VolumeStackUpdate> log;
  return log;
}

std::vector<Camera::RenderRecord>& RenderRecords() {
  static std::vector<Camera::RenderRecord> log;
  return log;
}

// One renderer's outline after projection. The depth is the mean distance of its corners along the
// view axis and decides the painting order for the whole polygon.
struct Polygon {
  std::vector<Vector2> points;  // in pixels, row 0 at the bottom
  float depth = 0.0f;
  Color32 color;
};

// Fills the pixels whose centres lie inside the polygon (even-odd rule).
void Fill(RenderTexture& target, const Polygon& polygon) {
  // Reads the first point unchecked, so the polygon must not be empty; Render passes on outlines
  // of at least three points.
  float minY = polygon.points[0].y;
  float maxY = minY;
  for (const Vector2& p : polygon.points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int firstRow = std::max(0, static_cast<int>(std::floor(minY)));
  const int lastRow = std::min(target.Height() - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<float> crossings;
  for (int row = firstRow; row <= lastRow; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    crossings.clear();
    for (std::size_t i = 0; i < polygon.points.size(); ++i) {
      const Vector2 a = polygon.points[i];
      const Vector2 b = polygon.points[(i + 1) % polygon.points.size()];
      // Each edge includes its lower end and excludes its upper one, so a corner lying exactly on
      // the sample line is not counted twice where the outline passes through it. Horizontal edges
      // never match, which also keeps the division below from dividing by zero.
      if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
        crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is filled when its centre is at or right of the left crossing and strictly left of
      // the right one. Crossings at 1.5 and 4.5 fill pixels 1 to 3, and a neighbour starting at
      // 4.5 begins with pixel 4, so shared edges are neither doubled nor left open.
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
      const int to = std::min(target.Width() - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)) - 1);
      for (int x = from; x <= to; ++x) target.SetPixel(x, row, polygon.color);
    }
  }
}

}  // namespace

void Camera::Render() {
  RenderTexture* target = targetTexture.Get();
  RenderRecord record{Time::FrameCount(), this, target, 0, 0, 0};
  // Without a target nothing is drawn, but the call is still logged, with zero size and count.
  if (target == nullptr) {
    RenderRecords().push_back(record);
    return;
  }
  record.width = target->Width();
  record.height = target->Height();
  target->Clear(backgroundColor);
  const float width = static_cast<float>(target->Width());
  const float height = static_cast<float>(target->Height());
  const float aspect = width / height;
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
  const Transform& eye = GetTransform();
  const Quaternion toLocal = Quaternion::Inverse(eye.Rotation());
  const Vector3 origin = eye.Position();

  std::vector<Polygon> polygons;
  for (Renderer* renderer : FindObjectsOfType<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->outline.size() < 3) continue;
    const Transform& transform = renderer->GetTransform();
    Polygon polygon;
    polygon.color = Color32::From(renderer->color);
    bool visible = true;
    float depthSum = 0.0f;
    for (const Vector3& point : renderer->outline) {
      const Vector3 local = toLocal * (transform.TransformPoint(point) - origin);
      // There is no clipping: one corner outside the near and far planes drops the whole polygon.
      // With a near plane of zero or more this also keeps the divisor below positive.
      if (local.z <= nearClipPlane || local.z > farClipPlane) {
        visible = false;
        break;
      }
      const float x = local.x / (local.z * tanHalf * aspect);
      const float y = local.y / (local.z * tanHalf);
      // Maps -1..1 to pixels: x = 0.5 on a target 200 wide gives 1.5 * 0.5 * 200 = 150.
      polygon.points.push_back({(x + 1.0f) * 0.5f * width, (y + 1.0f) * 0.5f * height});
      depthSum += local.z;
    }
    if (!visible) continue;
    polygon.depth = depthSum / static_cast<float>(renderer->outline.size());
    polygons.push_back(std::move(polygon));
  }
  // Far to near; equal depths keep their order.
  std::stable_sort(polygons.begin(), polygons.end(),
                   [](const Polygon& a, const Polygon& b) { return a.depth > b.depth; });
  for (const Polygon& polygon : polygons) Fill(*target, polygon);
  // Counts the polygons that passed the depth test, including those that lie wholly outside the
  // picture sideways.
  record.drawn = static_cast<int>(polygons.size());
  RenderRecords().push_back(record);
}

const std::vector<Camera::RenderRecord>& Camera::RenderLog() { return RenderRecords(); }

void Camera::UpdateVolumeStack() {
  VolumeLog().push_back({Time::FrameCount(), this});
  VolumeManager::Update(VolumeManager::StackOf(*this));
}

// Uses unit scale, so scaling the camera's object does not distort the view. The z flip makes
// points ahead negative: for an unrotated camera at the origin, (0, 0, 5) becomes (0, 0, -5).
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = GetTransform();
  const Matrix4x4 world = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::Inverse(world);
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return Matrix4x4::Inverse(worldToCameraMatrix()); }

RenderTextureDescriptor Camera::TargetDescriptor() const {
  RenderTextureDescriptor descriptor;
  if (const RenderTexture* target = targetTexture.Get()) {
    descriptor.width = target->Width();
    descriptor.height = target->Height();
    descriptor.colorFormat = target->Format();
    descriptor.SetDepthBufferBits(target->Depth());
  } else {
    descriptor.width = PixelWidth();
    descriptor.height = PixelHeight();
    descriptor.SetDepthBufferBits(depthBufferBits);
  }
  // The sample count comes from the camera in both cases, even when size, format and depth come
  // from the target texture.
  descriptor.msaaSamples = msaaSamples;
  return descriptor;
}

bool Camera::RenderToCubemap(RenderTexture* cubemap, int faceMask) {
  if (cubemap == nullptr || cubemap->Dimension() != 4) return false;
  RenderCommand command;
  command.kind = RenderCommandKind::RenderToCubemap;
  // The command refers to the camera and texture by id and copies the camera's settings, so later
  // changes to those settings do not alter it.
  command.camera = Id();
  command.faceMask = faceMask;
  command.cullingMask = cullingMask;
  command.farClipPlane = farClipPlane;
  command.texture = cubemap->Id();
  RenderLog::Add(std::move(command));
  return true;
}

const std::vector<Camera::VolumeStackUpdate>& Camera::VolumeStackUpdates() { return VolumeLog(); }

// The camera enabled first wins when several carry the tag. Disabling and enabling a camera moves
// it to the end of the list and can so change the result.
Camera* Camera::Main() {
  for (const Ref<Camera>& ref : Cameras()) {
    Camera* camera = ref.Get();
    if (camera != nullptr && camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(kMainCameraTag)) {
      return camera;
    }
  }
  return nullptr;
}

// At least 1, because the aspect ratio and the screen conversions divide by these sizes.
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
  // The ray starts on the near plane, not at the eye, so distances along it are measured from
  // there. The z of the given position is ignored.
  return Ray(onNearPlane, onNearPlane - eye);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Transform& transform = GetTransform();
  const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (position - transform.Position());
  const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
  // A point level with the camera has no projection; it gets the viewport's centre with depth 0
  // instead of a division by zero. Points behind come back with negative z and mirrored x and y,
  // so callers need to check z.
  if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
  const float x = local.x / (local.z * halfHeight * Aspect());
  const float y = local.y / (local.z * halfHeight);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  const float nx = position.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
  const float ny = position.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
  // Here z is the depth along the view axis, not the distance from the eye. With a 90 degree field
  // of view, a 200 by 100 screen and an unrotated camera at the origin, (150, 50, 10) gives nx
  // 0.5, half height 10 and the point (10, 0, 10). Depth 0 gives the camera's own position.
  const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad) * position.z;
  const Vector3 local{nx * halfHeight * Aspect(), ny * halfHeight, position.z};
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  for (const Ref<Camera>& ref : Cameras()) {
    Camera* camera = ref.Get();
    if (camera != nullptr && camera->IsActiveAndEnabled()) cameras.push_back(camera);
  }
  return cameras;
}

void Camera::OnEnable() {
  Cameras().emplace_back(this);
  RenderPipeline::EnsureFrameStep();
}

void Camera::OnDisable() {
  auto& list = Cameras();
  const ObjectId id = Id();
  // Matches by id, without resolving the references, and removes every entry of this camera.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Camera>& c) { return c.Id() == id; }),
             list.end());
}

void Camera::Reset() {
  // Cameras that are still enabled drop out of the list too, and return only when OnEnable runs
  // for them again.
  Cameras().clear();
  ResetCullingCache();
  VolumeLog().clear();
  RenderRecords().clear();
}

}  // namespace engine
