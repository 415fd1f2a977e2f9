// Frustum planes, box tests, culling and draw selection.
#include "engine/render/culling.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/hierarchy_version.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {

Bounds Renderer::WorldBounds() const {
  const Transform& t = GetTransform();
  const Vector3 min = localBounds.Min();
  const Vector3 max = localBounds.Max();
  Bounds world(t.TransformPoint(min), Vector3::Zero());
  for (int i = 1; i < 8; ++i) {
    world.Encapsulate(t.TransformPoint({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z}));
  }
  return world;
}

namespace {

Plane PlaneThrough(Vector3 normal, Vector3 point) {
  const Vector3 n = normal.Normalized();
  return Plane{n, -Vector3::Dot(n, point)};
}

// The render queue a renderer draws in: its main material's, else its shader's.
int QueueOf(const Renderer& renderer, const Shader* shader) {
  const Material* material = renderer.SharedMaterial();
  if (material != nullptr && material->renderQueue >= 0) return material->renderQueue;
  return shader != nullptr ? shader->renderQueue : 2000;
}

void PruneKeptBoxes(const std::vector<Renderer*>& walked);

// The renderers a culling walks: those of the loaded scenes' objects active in the hierarchy,
// in scene order. Kept between cullings while the hierarchy stays as it was.
struct RendererWalk {
  std::uint64_t version = 0;  // HierarchyVersion::Current() when filled; 0: never
  std::vector<Renderer*> renderers;
};

RendererWalk& Walk() {
  static RendererWalk walk;
  return walk;
}

// The object's renderers, then its children's, depth first; nothing below an object inactive
// in the hierarchy. Objects without a renderer are passed over without building a list.
void CollectRenderers(const GameObject& object, std::vector<Renderer*>& renderers) {
  if (!object.ActiveInHierarchy()) return;
  if (object.GetComponent<Renderer>() != nullptr) {
    for (Renderer* renderer : object.GetComponents<Renderer>()) renderers.push_back(renderer);
  }
  for (const GameObject* child : object.Children()) CollectRenderers(*child, renderers);
}

const std::vector<Renderer*>& RenderersInSceneOrder() {
  RendererWalk& walk = Walk();
  const std::uint64_t version = HierarchyVersion::Current();
  if (walk.version != version) {
    walk.renderers.clear();
    for (const GameObject* root : SceneManager::RootsInSceneOrder()) CollectRenderers(*root, walk.renderers);
    walk.version = version;
    PruneKeptBoxes(walk.renderers);
  }
#ifndef NDEBUG
  // Checked builds confirm the kept list against a fresh walk, so every test run proves that
  // each hierarchy change on its path marks the list stale.
  assert(walk.renderers == FindObjectsOfType<Renderer>());
#endif
  return walk.renderers;
}

// World boxes kept per renderer, with what they were computed from: the local box and the
// local pose of the object and of every ancestor, bit for bit. A box is reused only while all
// of these are unchanged, so it is the box WorldBounds() would compute; anything else (a moved,
// turned or scaled object or ancestor, a new parent, a changed local box) computes it afresh.
struct PoseLink {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
static_assert(sizeof(PoseLink) == 10 * sizeof(float), "pose links are compared bytewise");
static_assert(sizeof(Bounds) == 6 * sizeof(float), "boxes are compared bytewise");

struct KeptBounds {
  std::vector<PoseLink> chain;  // the object's own pose first, then each parent's
  Bounds local;
  Bounds world;
  bool valid = false;
};

std::unordered_map<const Renderer*, KeptBounds>& KeptBoxes() {
  static std::unordered_map<const Renderer*, KeptBounds> kept;
  return kept;
}

Bounds WorldBoundsOf(const Renderer& renderer) {
  KeptBounds& kept = KeptBoxes()[&renderer];
  bool same = kept.valid && std::memcmp(&kept.local, &renderer.localBounds, sizeof(Bounds)) == 0;
  std::size_t depth = 0;
  for (const GameObject* o = &renderer.GetGameObject(); o != nullptr; o = o->Parent(), ++depth) {
    const Transform& t = o->GetTransform();
    const PoseLink now{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    if (same && (depth >= kept.chain.size() || std::memcmp(&now, &kept.chain[depth], sizeof(PoseLink)) != 0)) {
      same = false;
    }
    if (same) continue;
    // From the first difference on, the chain is written anew.
    if (depth < kept.chain.size()) {
      kept.chain[depth] = now;
    } else {
      kept.chain.push_back(now);
    }
  }
  if (!same || depth != kept.chain.size()) {
    kept.chain.resize(depth);
    kept.local = renderer.localBounds;
    kept.world = renderer.WorldBounds();
    kept.valid = true;
  }
#ifndef NDEBUG
  const Bounds fresh = renderer.WorldBounds();
  assert(std::memcmp(&fresh, &kept.world, sizeof(Bounds)) == 0);
#endif
  return kept.world;
}

// Drops the kept boxes of renderers no longer walked, once they outnumber the walked ones.
void PruneKeptBoxes(const std::vector<Renderer*>& walked) {
  auto& kept = KeptBoxes();
  if (kept.size() <= 2 * walked.size() + 64) return;
  std::unordered_map<const Renderer*, KeptBounds> still;
  still.reserve(walked.size());
  for (const Renderer* renderer : walked) {
    auto it = kept.find(renderer);
    if (it != kept.end()) still.emplace(renderer, std::move(it->second));
  }
  kept = std::move(still);
}

}  // namespace

void ResetCullingCache() {
  Walk() = RendererWalk{};
  KeptBoxes().clear();
}

std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) {
  const Transform& t = camera.GetTransform();
  const Vector3 position = t.Position();
  const Vector3 forward = t.Forward();
  const Vector3 right = t.Right();
  const Vector3 up = t.Up();
  const float halfHeight = std::tan(camera.fieldOfView * 0.5f * Mathf::kDeg2Rad);
  const float halfWidth = halfHeight * camera.Aspect();
  // Each side plane holds the camera position and one edge direction of the view.
  const Vector3 leftEdge = forward - right * halfWidth;
  const Vector3 rightEdge = forward + right * halfWidth;
  const Vector3 bottomEdge = forward - up * halfHeight;
  const Vector3 topEdge = forward + up * halfHeight;
  return {PlaneThrough(Vector3::Cross(up, leftEdge), position),
          PlaneThrough(Vector3::Cross(rightEdge, up), position),
          PlaneThrough(Vector3::Cross(bottomEdge, right), position),
          PlaneThrough(Vector3::Cross(right, topEdge), position),
          PlaneThrough(forward, position + forward * camera.nearClipPlane),
          PlaneThrough(-forward, position + forward * camera.farClipPlane)};
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The box corner farthest along the plane's normal.
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    const Vector3 far{plane.normal.x >= 0.0f ? max.x : min.x, plane.normal.y >= 0.0f ? max.y : min.y,
                      plane.normal.z >= 0.0f ? max.z : min.z};
    if (plane.GetDistanceToPoint(far) < 0.0f) return false;
  }
  return true;
}

CullingResults Cull(Camera& camera) {
  CullingResults results;
  results.camera = &camera;
  results.cameraPosition = camera.GetTransform().Position();
  const std::array<Plane, 6> planes = CalculateFrustumPlanes(camera);
  for (Renderer* renderer : RenderersInSceneOrder()) {
    const bool inMask = (camera.cullingMask & (1 << renderer->GetGameObject().Layer())) != 0;
    renderer->isVisible = renderer->Enabled() && inMask && TestPlanesAABB(planes, WorldBoundsOf(*renderer));
    if (renderer->isVisible) results.visibleRenderers.emplace_back(renderer);
  }
  return results;
}

std::vector<Renderer*> SelectForDraw(const CullingResults& culling, const DrawingSettings& drawing,
                                     const FilteringSettings& filtering) {
  struct Candidate {
    Renderer* renderer;
    int queue;
    float distance;
  };
  std::vector<Candidate> candidates;
  for (const Ref<Renderer>& ref : culling.visibleRenderers) {
    Renderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    if ((filtering.layerMask & (1 << renderer->GetGameObject().Layer())) == 0) continue;
    if ((filtering.renderingLayerMask & renderer->renderingLayerMask) == 0) continue;
    if (renderer->sortingLayer < filtering.sortingLayerRange.lowerBound ||
        renderer->sortingLayer > filtering.sortingLayerRange.upperBound) {
      continue;
    }
    const Material* material = renderer->SharedMaterial();
    const Shader* shader = material != nullptr ? Shader::Find(material->Shader()) : nullptr;
    if (shader == nullptr) continue;
    const int queue = QueueOf(*renderer, shader);
    if (queue < filtering.renderQueueRange.lowerBound || queue > filtering.renderQueueRange.upperBound) continue;
    const bool tagged = std::any_of(drawing.shaderPassNames.begin(), drawing.shaderPassNames.end(),
                                    [&](ShaderTagId tag) { return shader->FindPass(tag.Name()) >= 0; });
    if (!tagged) continue;
    const float distance = (WorldBoundsOf(*renderer).center - culling.cameraPosition).SqrMagnitude();
    candidates.push_back({renderer, queue, distance});
  }
  const bool nearFirst = drawing.sortingCriteria != SortingCriteria::CommonTransparent;
  std::stable_sort(candidates.begin(), candidates.end(), [nearFirst](const Candidate& a, const Candidate& b) {
    if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.queue != b.queue) return a.queue < b.queue;
    return nearFirst ? a.distance < b.distance : a.distance > b.distance;
  });
  std::vector<Renderer*> drawn;
  for (const Candidate& c : candidates) drawn.push_back(c.renderer);
  return drawn;
}

}  // namespace engine
