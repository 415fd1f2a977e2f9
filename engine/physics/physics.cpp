// The overlap pass and the trigger messages.
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/mouse.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// Reaches the protected trigger hooks; the hooks are Component's own, so pointers to them
// dispatch to every override.
struct TriggerHooks : Component {
  using Component::OnMouseEnter;
  using Component::OnMouseExit;
  using Component::OnTriggerEnter;
  using Component::OnTriggerExit;
  using Component::OnTriggerStay;
};
using MouseHook = void (Component::*)();
using TriggerHook = void (Component::*)(Collider&);

using PairKey = std::pair<ObjectId, ObjectId>;

struct Overlap {
  PairKey key;  // (earlier, later) collider id in enable order
  Ref<Collider> first;
  Ref<Collider> second;
};

struct State {
  std::vector<Ref<Collider>> colliders;  // in the order enabled
  std::vector<Overlap> overlaps;         // in pair order
  const Runtime* installedOn = nullptr;
  bool queriesHitTriggers = true;
  std::uint32_t ignored[32] = {};  // bit j of row i: layers i and j do not collide
  Ref<GameObject> mouseOver;       // the object under the mouse at the last mouse pass
};

// The pairs' keys, sorted for lookups.
std::vector<PairKey> Keys(const std::vector<Overlap>& overlaps) {
  std::vector<PairKey> keys;
  keys.reserve(overlaps.size());
  for (const auto& o : overlaps) keys.push_back(o.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool HasKey(const std::vector<PairKey>& keys, const PairKey& key) {
  return std::binary_search(keys.begin(), keys.end(), key);
}

State& S() {
  static State state;
  return state;
}

// Lives inside the runtime's frame step; when the runtime goes, so does the mark that it has
// the step.
struct InstallMark {
  explicit InstallMark(const Runtime* r) : runtime(r) {}
  InstallMark(const InstallMark&) = delete;
  InstallMark& operator=(const InstallMark&) = delete;
  ~InstallMark() {
    if (S().installedOn == runtime) S().installedOn = nullptr;
  }
  const Runtime* runtime;
};

bool Usable(const Collider* c) {
  return c != nullptr && c->IsActiveAndEnabled() && !c->IsPendingDestroy();
}

void Send(Collider& receiver, Collider& other, TriggerHook hook, const char* name) {
  for (Component* component : receiver.GetGameObject().AllComponents()) {
    if (!IsAlive(component) || !component->IsActiveAndEnabled()) continue;
    LogContext context(name, component);
    try {
      (component->*hook)(other);
    } catch (...) {
      Debug::LogException(std::current_exception(), component);
    }
  }
}

void SendBoth(const Ref<Collider>& a, const Ref<Collider>& b, TriggerHook hook, const char* name) {
  if (Collider* ca = a.Get(); ca != nullptr && b.IsAlive()) Send(*ca, *b.Get(), hook, name);
  if (Collider* cb = b.Get(); cb != nullptr && a.IsAlive()) Send(*cb, *a.Get(), hook, name);
}

// The entry distance of the ray into the box by the slab test; false when it misses, when the
// box holds the origin, or when the entry lies beyond maxDistance.
bool RayEntersBox(const Ray& ray, const Bounds& box, float maxDistance, float& distance) {
  const Vector3 min = box.Min();
  const Vector3 max = box.Max();
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    if (d == 0.0f) {
      if (o < min[axis] || o > max[axis]) return false;
      continue;
    }
    float t0 = (min[axis] - o) / d;
    float t1 = (max[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (enter < 0.0f || enter > maxDistance) return false;
  distance = enter;
  return true;
}

// Where the ray enters the sphere; a sphere that holds the origin is not hit, like a box.
bool RayEntersSphere(const Ray& ray, const SphereCollider& sphere, float maxDistance, float& distance) {
  const Vector3 offset = ray.origin - sphere.WorldCenter();
  const float r = sphere.WorldRadius();
  const float c = offset.SqrMagnitude() - r * r;
  if (c < 0.0f) return false;
  const float b = Vector3::Dot(offset, ray.direction);
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return false;
  const float enter = -b - std::sqrt(discriminant);
  if (enter < 0.0f || enter > maxDistance) return false;
  distance = enter;
  return true;
}

bool RayEnters(const Ray& ray, const Collider& collider, float maxDistance, float& distance) {
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    return RayEntersSphere(ray, *sphere, maxDistance, distance);
  }
  return RayEntersBox(ray, collider.GetBounds(), maxDistance, distance);
}

// A collider's world shape as the overlap pass measured it: the box, and for a sphere its
// centre and radius. Taken once per collider and pass, before any message goes out, so every
// pair it is in tests the same figures without walking the transforms again.
struct WorldShape {
  Bounds box;
  Vector3 center;
  float radius = 0.0f;
  bool sphere = false;
};

WorldShape MeasureShape(const Collider& c) {
  WorldShape shape;
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    shape.sphere = true;
    shape.center = sphere->WorldCenter();
    shape.radius = sphere->WorldRadius();
    const float diameter = 2.0f * shape.radius;
    shape.box = Bounds(shape.center, {diameter, diameter, diameter});
  } else {
    shape.box = c.GetBounds();
  }
  return shape;
}

// Touching counts as overlapping, for every pair of shapes.
bool SphereTouchesBox(const WorldShape& sphere, const Bounds& box) {
  const Vector3 c = sphere.center;
  const Vector3 nearest = Vector3::Max(box.Min(), Vector3::Min(c, box.Max()));
  const float r = sphere.radius;
  return (nearest - c).SqrMagnitude() <= r * r;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.sphere && b.sphere) {
    const float reach = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= reach * reach;
  }
  if (a.sphere) return SphereTouchesBox(a, b.box);
  if (b.sphere) return SphereTouchesBox(b, a.box);
  return a.box.Intersects(b.box);
}

void SendMouse(GameObject& object, MouseHook hook, const char* name) {
  for (Component* component : object.AllComponents()) {
    if (!IsAlive(component) || !component->IsActiveAndEnabled()) continue;
    LogContext context(name, component);
    try {
      (component->*hook)();
    } catch (...) {
      Debug::LogException(std::current_exception(), component);
    }
  }
}

// Inserts a hit into the sorted prefix of hits (count filled so far): after every hit not
// farther away; a hit beyond a full buffer's last is dropped.
void InsertHit(std::span<RaycastHit> hits, std::size_t& count, const Ray& ray, float distance, const Ref<Collider>& ref) {
  std::size_t at = count;
  while (at > 0 && hits[at - 1].distance > distance) --at;
  if (at == hits.size()) return;
  const std::size_t last = std::min(count, hits.size() - 1);
  for (std::size_t i = last; i > at; --i) hits[i] = hits[i - 1];
  hits[at].point = ray.GetPoint(distance);
  hits[at].distance = distance;
  hits[at].collider = ref;
  if (count < hits.size()) ++count;
}

bool InLayerRange(int layer) { return layer >= 0 && layer < 32; }

// The broad phase of the overlap pass: each usable collider's world box, a little grown, goes
// into the cells of a uniform grid over the ground plane (x and z) that it covers; only boxes
// sharing a cell are paired, and a pair is kept when at least one of the two is a trigger,
// they sit on different objects, their layers collide and their grown boxes meet in all three
// axes. The exact shape test then runs on the kept pairs alone. A box that covers very many
// cells, or whose bounds are not finite, is paired with every other box instead. The pairs come
// out sorted by their indexes in the enable order, the order the pass reports them in.
struct BroadEntry {
  Vector3 min;
  Vector3 max;
  std::uint32_t index = 0;  // in the enable-ordered list
  const GameObject* object = nullptr;
  int layer = 0;
  bool trigger = false;
  bool finite = true;  // false: the exact test alone decides
};

struct CellEntry {
  std::uint64_t cell;
  std::uint32_t entry;
  friend bool operator<(const CellEntry& a, const CellEntry& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.entry < b.entry;
  }
};

// Scratch buffers kept between passes, so a steady frame allocates nothing for them.
struct BroadScratch {
  std::vector<BroadEntry> entries;
  std::vector<CellEntry> cells;
  std::vector<std::uint32_t> everywhere;  // entries paired with all others
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  std::vector<WorldShape> shapes;  // by index in the enable-ordered list; usable colliders only
};

constexpr int kMaxCellsPerBox = 64;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool BoxesMeet(const BroadEntry& a, const BroadEntry& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

void ConsiderPair(const BroadScratch& scratch, std::uint32_t first, std::uint32_t second,
                  std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
  const BroadEntry& a = scratch.entries[first];
  const BroadEntry& b = scratch.entries[second];
  if (!a.trigger && !b.trigger) return;
  if (a.object == b.object) return;
  if (Physics::GetIgnoreLayerCollision(a.layer, b.layer)) return;
  if (a.finite && b.finite && !BoxesMeet(a, b)) return;
  pairs.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
}

// Fills scratch.pairs with the candidate pairs of the usable colliders, sorted and unique.
void BroadPhase(const std::vector<Ref<Collider>>& colliders, BroadScratch& scratch) {
  scratch.entries.clear();
  scratch.cells.clear();
  scratch.everywhere.clear();
  scratch.pairs.clear();
  scratch.shapes.resize(colliders.size());
  double sizeSum = 0.0;
  std::size_t sized = 0;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    const Collider* c = colliders[i].Get();
    if (!Usable(c)) continue;
    scratch.shapes[i] = MeasureShape(*c);
    const Bounds box = scratch.shapes[i].box;
    BroadEntry entry;
    entry.min = box.Min();
    entry.max = box.Max();
    entry.index = static_cast<std::uint32_t>(i);
    entry.object = &c->GetGameObject();
    entry.layer = entry.object->Layer();
    entry.trigger = c->isTrigger;
    entry.finite = Finite(entry.min) && Finite(entry.max);
    if (entry.finite) {
      // Grown by a small part of its size and place, so rounding in the exact shape tests never
      // finds an overlap the boxes miss.
      const float reach = std::max({std::fabs(entry.min.x), std::fabs(entry.min.y), std::fabs(entry.min.z),
                                    std::fabs(entry.max.x), std::fabs(entry.max.y), std::fabs(entry.max.z)});
      const float grow = 1e-4f * (1.0f + reach);
      entry.min = entry.min - Vector3(grow, grow, grow);
      entry.max = entry.max + Vector3(grow, grow, grow);
      sizeSum += static_cast<double>(entry.max.x - entry.min.x) + static_cast<double>(entry.max.z - entry.min.z);
      sized += 2;
    }
    scratch.entries.push_back(entry);
  }
  const std::size_t count = scratch.entries.size();
  if (count < 2) return;
  // Cells about twice the mean box side: most boxes cover one to four cells.
  double cell = sized > 0 ? 2.0 * sizeSum / static_cast<double>(sized) : 1.0;
  if (!(cell > 1e-6) || !std::isfinite(cell)) cell = 1.0;
  for (std::uint32_t e = 0; e < count; ++e) {
    const BroadEntry& entry = scratch.entries[e];
    if (!entry.finite) {
      scratch.everywhere.push_back(e);
      continue;
    }
    const double x0 = std::floor(static_cast<double>(entry.min.x) / cell);
    const double x1 = std::floor(static_cast<double>(entry.max.x) / cell);
    const double z0 = std::floor(static_cast<double>(entry.min.z) / cell);
    const double z1 = std::floor(static_cast<double>(entry.max.z) / cell);
    const double span = (x1 - x0 + 1.0) * (z1 - z0 + 1.0);
    constexpr double kLimit = 1e9;
    if (span > kMaxCellsPerBox || std::fabs(x0) > kLimit || std::fabs(x1) > kLimit || std::fabs(z0) > kLimit ||
        std::fabs(z1) > kLimit) {
      scratch.everywhere.push_back(e);
      continue;
    }
    for (auto x = static_cast<std::int64_t>(x0); x <= static_cast<std::int64_t>(x1); ++x) {
      for (auto z = static_cast<std::int64_t>(z0); z <= static_cast<std::int64_t>(z1); ++z) {
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                  static_cast<std::uint32_t>(z);
        scratch.cells.push_back({key, e});
      }
    }
  }
  std::sort(scratch.cells.begin(), scratch.cells.end());
  for (std::size_t run = 0; run < scratch.cells.size();) {
    std::size_t end = run + 1;
    while (end < scratch.cells.size() && scratch.cells[end].cell == scratch.cells[run].cell) ++end;
    for (std::size_t a = run; a < end; ++a) {
      for (std::size_t b = a + 1; b < end; ++b) {
        ConsiderPair(scratch, scratch.cells[a].entry, scratch.cells[b].entry, scratch.pairs);
      }
    }
    run = end;
  }
  for (const std::uint32_t e : scratch.everywhere) {
    for (std::uint32_t other = 0; other < count; ++other) {
      if (other != e) ConsiderPair(scratch, e, other, scratch.pairs);
    }
  }
  std::sort(scratch.pairs.begin(), scratch.pairs.end());
  scratch.pairs.erase(std::unique(scratch.pairs.begin(), scratch.pairs.end()), scratch.pairs.end());
}

BroadScratch& Scratch() {
  static BroadScratch scratch;
  return scratch;
}

}  // namespace

int Physics::BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> hits,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (hits.empty()) return 0;
  const float length = direction.Magnitude();
  if (!(length > 0.0f)) return 0;
  const Ray ray(center, direction / length);
  const State& s = S();
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && s.queriesHitTriggers);
  const Vector3 grow(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  std::size_t count = 0;
  for (const Ref<Collider>& ref : s.colliders) {
    Collider* collider = ref.Get();
    if (!Usable(collider)) continue;
    if (collider->isTrigger && !withTriggers) continue;
    const int layer = collider->GetGameObject().Layer();
    if ((layerMask & (1 << layer)) == 0) continue;
    // The swept box meets a box where the box's centre ray meets the box grown by the half
    // extents.
    const Bounds box = collider->GetBounds();
    const Bounds grown(box.center, box.Size() + grow * 2.0f);
    float distance = 0.0f;
    if (!RayEntersBox(ray, grown, maxDistance, distance)) continue;
    InsertHit(hits, count, ray, distance, ref);
  }
  return static_cast<int>(count);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!InLayerRange(layer1) || !InLayerRange(layer2)) {
    Debug::LogError("IgnoreLayerCollision: layers must be 0 to 31");
    return;
  }
  State& s = S();
  const std::uint32_t bit1 = 1u << static_cast<unsigned>(layer1);
  const std::uint32_t bit2 = 1u << static_cast<unsigned>(layer2);
  if (ignore) {
    s.ignored[layer1] |= bit2;
    s.ignored[layer2] |= bit1;
  } else {
    s.ignored[layer1] &= ~bit2;
    s.ignored[layer2] &= ~bit1;
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!InLayerRange(layer1) || !InLayerRange(layer2)) return false;
  return (S().ignored[layer1] & (1u << static_cast<unsigned>(layer2))) != 0;
}

void Physics::StepMouseMessages() {
  State& s = S();
  GameObject* now = nullptr;
  const Camera* camera = Camera::Main();
  const Mouse* mouse = Mouse::Current();
  if (camera != nullptr && mouse != nullptr) {
    const InputVector2 at = mouse->Position().ReadValue();
    RaycastHit hit[1];
    if (RaycastNonAlloc(camera->ScreenPointToRay(Vector3(at.x, at.y, 0.0f)), hit) > 0) {
      if (Collider* collider = hit[0].collider.Get()) now = &collider->GetGameObject();
    }
  }
  GameObject* before = s.mouseOver.Get();
  if (before == now) return;
  s.mouseOver = now;
  if (before != nullptr) SendMouse(*before, &TriggerHooks::OnMouseExit, "OnMouseExit");
  if (GameObject* entered = s.mouseOver.Get()) SendMouse(*entered, &TriggerHooks::OnMouseEnter, "OnMouseEnter");
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  if (hits.empty()) return 0;
  const State& s = S();
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && s.queriesHitTriggers);
  std::size_t count = 0;
  for (const Ref<Collider>& ref : s.colliders) {
    Collider* collider = ref.Get();
    if (!Usable(collider)) continue;
    if (collider->isTrigger && !withTriggers) continue;
    const int layer = collider->GetGameObject().Layer();
    if ((layerMask & (1 << layer)) == 0) continue;
    float distance = 0.0f;
    if (!RayEnters(ray, *collider, maxDistance, distance)) continue;
    // Enable order stays for equal distances.
    InsertHit(hits, count, ray, distance, ref);
  }
  return static_cast<int>(count);
}

bool Physics::QueriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }

void Physics::EnsureInstalled() {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr || S().installedOn == runtime) return;
  S().installedOn = runtime;
  auto mark = std::make_shared<InstallMark>(runtime);
  runtime->AddFrameStep(FramePhase::Input, [mark] {
    Physics::Step();
    Rigidbody::StepReceivers();
    Physics::StepMouseMessages();
  });
}

void Physics::AddCollider(Collider& collider) { S().colliders.emplace_back(&collider); }

void Physics::RemoveCollider(Collider& collider) {
  auto& list = S().colliders;
  const ObjectId id = collider.Id();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Collider>& c) { return c.Id() == id; }),
             list.end());
}

void Physics::Step() {
  State& s = S();
  // Work on a copy: a message may enable or disable colliders.
  const std::vector<Ref<Collider>> colliders = s.colliders;
  BroadScratch& scratch = Scratch();
  BroadPhase(colliders, scratch);
  std::vector<Overlap> now;
  for (const auto& [i, j] : scratch.pairs) {
    const Collider* a = colliders[i].Get();
    const Collider* b = colliders[j].Get();
    if (!Overlaps(scratch.shapes[i], scratch.shapes[j])) continue;
    now.push_back({{a->Id(), b->Id()}, colliders[i], colliders[j]});
  }
  const std::vector<Overlap> before = std::exchange(s.overlaps, now);
  const std::vector<PairKey> beforeKeys = Keys(before);
  const std::vector<PairKey> nowKeys = Keys(now);
  for (const Overlap& o : before) {
    if (HasKey(nowKeys, o.key)) continue;
    // Only a pair of colliders that are both still in play parts with an exit message.
    if (Usable(o.first.Get()) && Usable(o.second.Get())) {
      SendBoth(o.first, o.second, &TriggerHooks::OnTriggerExit, "OnTriggerExit");
    }
  }
  for (const Overlap& o : now) {
    const bool stays = HasKey(beforeKeys, o.key);
    SendBoth(o.first, o.second, stays ? &TriggerHooks::OnTriggerStay : &TriggerHooks::OnTriggerEnter,
             stays ? "OnTriggerStay" : "OnTriggerEnter");
  }
}

std::size_t Physics::OverlapCount() { return S().overlaps.size(); }

void Physics::Reset() {
  Scratch() = BroadScratch{};
  State& s = S();
  s.colliders.clear();
  s.overlaps.clear();
  s.installedOn = nullptr;
  s.queriesHitTriggers = true;
  for (std::uint32_t& row : s.ignored) row = 0;
  s.mouseOver.Reset();
}

}  // namespace engine
