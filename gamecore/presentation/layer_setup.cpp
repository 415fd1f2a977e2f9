// The ground mask and the ground height query.
#include "gamecore/presentation/layer_setup.h"

#include <array>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/physics/physics.h"

namespace gamecore {
namespace {

// Keeps one ground mask and one hit buffer in statics, and casts down on that mask to find the
// ground. Awake fills the mask from the layer table; OnDestroy gives up only the instance, so the
// mask stays until the next Awake or Reset.
int& Mask() {
  static int mask = 0;
  return mask;
}

std::array<engine::RaycastHit, 10>& HitBuffer() {
  static std::array<engine::RaycastHit, 10> hits;
  return hits;
}

}  // namespace

LayerSetup* LayerSetup::Instance() { return engine::SceneInstance<LayerSetup>::Get(); }

int LayerSetup::GroundMask() { return Mask(); }

float LayerSetup::GroundHeightAt(engine::Vector3 point) {
  const engine::Ray ray(point + engine::Vector3(0.0f, 1000.0f, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f));
  auto& hits = HitBuffer();
  // At most ten hits are taken, in a buffer shared by all calls, so calls must not overlap.
  const int count = engine::Physics::RaycastNonAlloc(ray, hits, std::numeric_limits<float>::max(), Mask());
  if (count <= 0) return point.y;
  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (hits[static_cast<std::size_t>(i)].distance < hits[static_cast<std::size_t>(best)].distance) best = i;
  }
  return hits[static_cast<std::size_t>(best)].point.y;
}

void LayerSetup::Reset() {
  engine::SceneInstance<LayerSetup>::Reset();
  Mask() = 0;
  HitBuffer().fill(engine::RaycastHit{});
}

void LayerSetup::Awake() {
  engine::SceneInstance<LayerSetup>::Claim(this);
  int mask = 0;
  const int layer = engine::Layers::NameToLayer(kGroundLayerName);
  // A missing name gives -1, which must not be shifted; the mask then stays 0. Layer 8 would give
  // 256.
  if (layer != -1) mask |= 1 << layer;
  Mask() = mask;
}

void LayerSetup::OnDestroy() { engine::SceneInstance<LayerSetup>::Release(this); }

}  // namespace gamecore
