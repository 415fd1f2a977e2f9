// Colliders and the trigger messages of the physics step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/support/collider_touch.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using PhysicsTest = testing::RuntimeTest;

// Records the trigger messages it receives as "Hook:other".
class TriggerLog : public Component {
 public:
  std::vector<std::string> seen;
  bool throwOnEnter = false;

 protected:
  void OnTriggerEnter(Collider& other) override {
    // The message is recorded before the throw, so a handler that fails still leaves its entry.
    seen.push_back("Enter:" + other.GetGameObject().Name());
    if (throwOnEnter) throw std::runtime_error("enter failed");
  }
  void OnTriggerStay(Collider& other) override { seen.push_back("Stay:" + other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { seen.push_back("Exit:" + other.GetGameObject().Name()); }
};

// Plain pointers to one object and its two components. They dangle once the object is destroyed,
// so a test must not use them after DestroyImmediate.
struct Body {
  GameObject* object;
  Collider* collider;
  TriggerLog* log;
};

// Without further settings the collider is a unit cube, so two bodies overlap while their centres
// are at most 1 apart on every axis. The trigger flag is set after the component is added but
// before any step runs.
Body MakeBody(const std::string& name, Vector3 position, bool trigger) {
  auto* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  auto* collider = object->AddComponent<Collider>();
  collider->isTrigger = trigger;
  return {object, collider, object->AddComponent<TriggerLog>()};
}

using Seen = std::vector<std::string>;

// The world centre is the position plus the offset: 2 + 1 = 3 on y. Each extent is half the size
// times the absolute scale, so the scale of -2 gives x = 2 / 2 * 2 = 2 rather than a negative
// extent.
TEST_F(PhysicsTest, BoundsFollowTheTransformAndItsScale) {
  Body b = MakeBody("Box", {1.0f, 2.0f, 3.0f}, false);
  b.collider->center = {0.0f, 1.0f, 0.0f};
  b.collider->size = {2.0f, 4.0f, 6.0f};
  b.object->GetTransform().SetLocalScale({-2.0f, 1.0f, 1.0f});
  const Bounds bounds = b.collider->GetBounds();
  EXPECT_EQ(bounds.center, Vector3(1.0f, 3.0f, 3.0f));
  EXPECT_EQ(bounds.extents, Vector3(2.0f, 2.0f, 3.0f));
}

// At x = 5 nothing meets. At 0.5 two steps give Enter and then Stay, and at 1.0 the faces just
// touch, which gives one more Stay. At 3.0 the first step sends Exit and the second sends nothing,
// because the pair is already forgotten.
TEST_F(PhysicsTest, EnterStayExitOnBothObjects) {
  Body zone = MakeBody("Zone", {0, 0, 0}, true);
  Body mover = MakeBody("Mover", {5, 0, 0}, false);
  StepFrames(1);
  EXPECT_TRUE(zone.log->seen.empty());
  mover.object->GetTransform().SetPosition({0.5f, 0, 0});
  StepFrames(2);
  mover.object->GetTransform().SetPosition({1.0f, 0, 0});  // touching boxes still overlap
  StepFrames(1);
  mover.object->GetTransform().SetPosition({3.0f, 0, 0});
  StepFrames(2);
  EXPECT_EQ(zone.log->seen, (Seen{"Enter:Mover", "Stay:Mover", "Stay:Mover", "Exit:Mover"}));
  EXPECT_EQ(mover.log->seen, (Seen{"Enter:Zone", "Stay:Zone", "Stay:Zone", "Exit:Zone"}));
  EXPECT_EQ(Physics::OverlapCount(), 0u);
}

// All three colliders overlap in space (centres at 0, 0.2 and 0), so only the pairing rule decides
// which messages arrive.
TEST_F(PhysicsTest, OnlyPairsWithATriggerOnDifferentObjectsMeet) {
  Body a = MakeBody("A", {0, 0, 0}, false);
  Body b = MakeBody("B", {0.2f, 0, 0}, false);
  a.object->AddComponent<Collider>()->isTrigger = true;  // a trigger on A's own object
  StepFrames(1);
  // The trigger on A meets B; A's two colliders do not meet each other; A and B's solid
  // colliders do not meet.
  EXPECT_EQ(b.log->seen, (Seen{"Enter:A"}));
  EXPECT_EQ(a.log->seen, (Seen{"Enter:B"}));
}

// Disabling drops the pair silently, so the step after enabling again sees a new overlap and sends
// Enter, not Stay. Destroying the mover is just as silent, which leaves the zone's log at two
// entries.
TEST_F(PhysicsTest, ADisabledColliderLeavesWithoutAnExit) {
  Body zone = MakeBody("Zone", {0, 0, 0}, true);
  Body mover = MakeBody("Mover", {0, 0, 0}, false);
  StepFrames(1);
  mover.collider->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(zone.log->seen, (Seen{"Enter:Mover"}));
  mover.collider->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(zone.log->seen, (Seen{"Enter:Mover", "Enter:Mover"}));
  runtime().DestroyImmediate(mover.object);
  StepFrames(1);
  EXPECT_EQ(zone.log->seen.size(), 2u);
}

TEST_F(PhysicsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  Body zone = MakeBody("Zone", {0, 0, 0}, true);
  zone.log->throwOnEnter = true;
  Body mover = MakeBody("Mover", {0, 0, 0}, false);
  // The expectation is registered before the step that logs the exception. The mover's own Enter
  // then shows that one handler's throw does not stop the message to the other side of the pair.
  ExpectLog(LogType::Exception, "enter failed");
  StepFrames(1);
  EXPECT_EQ(mover.log->seen, (Seen{"Enter:Zone"}));
}

TEST_F(PhysicsTest, ANewRuntimeGetsTheStepAgain) {
  // Colliders made in this test's fresh runtime report (an earlier test's runtime is gone).
  Body zone = MakeBody("Zone", {0, 0, 0}, true);
  MakeBody("Mover", {0, 0, 0}, false);
  StepFrames(1);
  EXPECT_EQ(zone.log->seen.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using RaycastTest = testing::RuntimeTest;

// Makes a unit cube with its collider enabled at once, so the order of BoxAt calls is the enable
// order that breaks ties between equal distances.
Collider* BoxAt(const std::string& name, Vector3 position, bool trigger = false, int layer = 0) {
  auto* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  object->SetLayer(layer);
  auto* collider = object->AddComponent<Collider>();
  collider->isTrigger = trigger;
  return collider;
}

// Reads just the first count entries, since a cast leaves the rest of the buffer without a hit.
// The buffer is taken by reference, so a call may pass the cast itself as count: the names are
// read after the cast has filled the buffer.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(hits[static_cast<std::size_t>(i)].collider->GetGameObject().Name());
  return names;
}

// Starting at z = -10, the ray meets the near face of a unit cube centred on the axis at distance
// z + 9.5: a box at 0 is hit at 9.5 and one at 5 at 14.5.
const Ray kAlongZ(Vector3{0.0f, 0.0f, -10.0f}, Vector3::Forward());

// The boxes are made out of distance order, so the result has to be sorted: 9.5, 14.5, 14.5, 29.5.
// TieA comes before TieB because it was enabled first, and Aside lies 5 units off the ray.
TEST_F(RaycastTest, HitsComeNearestFirstWithEqualDistancesInEnableOrder) {
  BoxAt("Far", {0.0f, 0.0f, 20.0f});
  BoxAt("TieA", {0.0f, 0.0f, 5.0f});
  BoxAt("Near", {0.0f, 0.0f, 0.0f});
  BoxAt("TieB", {0.0f, 0.0f, 5.0f});
  BoxAt("Aside", {5.0f, 0.0f, 0.0f});
  std::vector<RaycastHit> hits(10);
  const int n = Physics::RaycastNonAlloc(kAlongZ, hits);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"Near", "TieA", "TieB", "Far"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
  EXPECT_EQ(hits[0].point, Vector3(0.0f, 0.0f, -0.5f));
  EXPECT_FLOAT_EQ(hits[1].distance, 14.5f);
}

// Far is found first in enable order, yet it must give way to nearer hits when the buffer is full.
// With room for two, TieB loses to TieA at the same distance. An empty buffer returns 0.
TEST_F(RaycastTest, AShortBufferKeepsTheNearestHits) {
  BoxAt("Far", {0.0f, 0.0f, 20.0f});
  BoxAt("TieA", {0.0f, 0.0f, 5.0f});
  BoxAt("Near", {0.0f, 0.0f, 0.0f});
  BoxAt("TieB", {0.0f, 0.0f, 5.0f});
  std::vector<RaycastHit> two(2);
  EXPECT_EQ(Names(two, Physics::RaycastNonAlloc(kAlongZ, two)), (std::vector<std::string>{"Near", "TieA"}));
  std::vector<RaycastHit> one(1);
  EXPECT_EQ(Names(one, Physics::RaycastNonAlloc(kAlongZ, one)), (std::vector<std::string>{"Near"}));
  std::vector<RaycastHit> none;
  EXPECT_EQ(Physics::RaycastNonAlloc(kAlongZ, none), 0);
}

TEST_F(RaycastTest, TriggersCountByDefaultUnlessIgnored) {
  BoxAt("Trigger", {0.0f, 0.0f, 0.0f}, true);
  BoxAt("Solid", {0.0f, 0.0f, 5.0f});
  std::vector<RaycastHit> hits(4);
  EXPECT_EQ(Names(hits, Physics::RaycastNonAlloc(kAlongZ, hits)), (std::vector<std::string>{"Trigger", "Solid"}));
  EXPECT_EQ(Names(hits, Physics::RaycastNonAlloc(kAlongZ, hits, 100.0f, kAllLayers, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Solid"}));
  // This changes the default used by calls that name no trigger mode. An explicit Collide still
  // wins over it, as the last check shows with 2 hits.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(hits, Physics::RaycastNonAlloc(kAlongZ, hits)), (std::vector<std::string>{"Solid"}));
  EXPECT_EQ(Physics::RaycastNonAlloc(kAlongZ, hits, 100.0f, kAllLayers, QueryTriggerInteraction::Collide), 2);
}

// Each cast has one thing that limits it. Disabled would be hit at 11.5 but takes no part in any
// cast, and AroundOrigin holds the ray's start inside it, which does not count as a hit.
TEST_F(RaycastTest, MaskDistanceOriginAndDisabledCollidersLimitTheHits) {
  BoxAt("Layer3", {0.0f, 0.0f, 0.0f}, false, 3);
  BoxAt("Layer0", {0.0f, 0.0f, 5.0f});
  Collider* off = BoxAt("Disabled", {0.0f, 0.0f, 2.0f});
  off->SetEnabled(false);
  BoxAt("AroundOrigin", {0.0f, 0.0f, -10.0f});
  std::vector<RaycastHit> hits(4);
  EXPECT_EQ(Names(hits, Physics::RaycastNonAlloc(kAlongZ, hits, 100.0f, 1 << 3)),
            (std::vector<std::string>{"Layer3"}));
  // The hit at 14.5 lies beyond 14.0; one exactly at the limit counts.
  EXPECT_EQ(Names(hits, Physics::RaycastNonAlloc(kAlongZ, hits, 14.0f)), (std::vector<std::string>{"Layer3"}));
  EXPECT_EQ(Physics::RaycastNonAlloc(kAlongZ, hits, 14.5f), 2);
  EXPECT_EQ(Physics::RaycastNonAlloc(kAlongZ, hits, 100.0f, 0), 0);
}

// A field of boxes and spheres, some of them triggers, on the ground plane and far from it,
// moved, added, disabled and destroyed over several frames: the messages of the step must be
// those of testing every pair, in the same order.
struct FieldLog {
  // One list shared by all listeners, so it captures the order of messages across objects and not
  // just within each one.
  std::vector<std::string> lines;
};

class FieldListener : public Component {
 public:
  // Borrowed, and it must be set before the first step, since Note uses it without a null check.
  FieldLog* log = nullptr;

 protected:
  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  // Writes the receiver first and the other object second, as in "Enter b1<b2".
  // ReferencePass::Step builds its lines in the same form, so the two lists can be compared
  // directly.
  void Note(const char* hook, Collider& other) {
    log->lines.push_back(std::string(hook) + " " + GetGameObject().Name() + "<" + other.GetGameObject().Name());
  }
};

// The pairwise rule the step must keep, written out plainly: every pair of usable colliders in
// enable order, at least one a trigger, on different objects, on colliding layers, whose shapes
// touch (tw_check::CollidersTouch).
struct ReferencePass {
  // The pairs found by the previous step, in order. They are held as Ref rather than raw pointers
  // because a collider may be destroyed between steps, and Get() then gives null.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> overlaps;

  // The messages one step sends, given the colliders in enable order.
  std::vector<std::string> Step(const std::vector<Collider*>& enabled) {
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> now;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
      // Starting at i + 1 visits each pair once with the earlier enabled collider first, which
      // fixes both the order of the pairs and which side is told first.
      for (std::size_t j = i + 1; j < enabled.size(); ++j) {
        const Collider* a = enabled[i];
        const Collider* b = enabled[j];
        if (!a->isTrigger && !b->isTrigger) continue;
        if (&a->GetGameObject() == &b->GetGameObject()) continue;
        if (Physics::GetIgnoreLayerCollision(a->GetGameObject().Layer(), b->GetGameObject().Layer())) continue;
        if (tw_check::CollidersTouch(*a, *b)) now.emplace_back(enabled[i], enabled[j]);
      }
    }
    // Pairs are compared by id, so an old pair can still be looked up when one of its colliders is
    // gone. The order inside a pair matters, and it holds because enable order does not change for
    // a pair in this test.
    auto has = [](const auto& list, const auto& pair) {
      return std::any_of(list.begin(), list.end(), [&](const auto& p) {
        return p.first.Id() == pair.first.Id() && p.second.Id() == pair.second.Id();
      });
    };
    std::vector<std::string> lines;
    // Sends one message to each side, first collider first. An object with two colliders gets a
    // message for each of its pairs, so the same line can appear twice in one step.
    auto both = [&](const auto& pair, const char* hook) {
      for (int side = 0; side < 2; ++side) {
        const Collider* self = side == 0 ? pair.first.Get() : pair.second.Get();
        const Collider* other = side == 0 ? pair.second.Get() : pair.first.Get();
        if (self->GetGameObject().GetComponent<FieldListener>() == nullptr) continue;
        lines.push_back(std::string(hook) + " " + self->GetGameObject().Name() + "<" + other->GetGameObject().Name());
      }
    };
    // Exits come before the Enter and Stay messages and follow the order of the previous step's
    // pairs.
    for (const auto& pair : overlaps) {
      const Collider* a = pair.first.Get();
      const Collider* b = pair.second.Get();
      // A pair that ended because a collider was destroyed or disabled sends no Exit. The null
      // tests must stand before the IsActiveAndEnabled calls, which need a live collider.
      if (has(now, pair) || a == nullptr || b == nullptr || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
      both(pair, "Exit");
    }
    // The old list must still be in place here, because it tells Stay from Enter. It is replaced
    // only after the lines are built.
    for (const auto& pair : now) both(pair, has(overlaps, pair) ? "Stay" : "Enter");
    overlaps = now;
    return lines;
  }
};

TEST_F(PhysicsTest, TheStepReportsWhatTestingEveryPairWouldInTheSameOrder) {
  FieldLog log;
  std::vector<Collider*> enabled;  // in enable order, as the step keeps them
  std::uint32_t seed = 12345u;
  // A small generator with a fixed seed keeps the field repeatable. The unsigned multiplication
  // wraps by rule, and the top 24 bits divided by 2^24 give a fraction below 1 that a float holds
  // exactly.
  auto next = [&seed](float low, float high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  // Creates an enabled collider and appends it to the list in the same call, so the list stays in
  // enable order. A sphere gets half of size as its radius, and a box is half as high as it is
  // wide.
  auto add = [&](const std::string& name, Vector3 at, bool sphere, float size, bool trigger, int layer) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(at);
    Collider* collider = nullptr;
    if (sphere) {
      auto* s = object->AddComponent<SphereCollider>();
      s->radius = size * 0.5f;
      collider = s;
    } else {
      collider = object->AddComponent<Collider>();
      collider->size = {size, size * 0.5f, size};
    }
    collider->isTrigger = trigger;
    object->AddComponent<FieldListener>()->log = &log;
    enabled.push_back(collider);
    return collider;
  };
  Physics::IgnoreLayerCollision(3, 4);
  // The remainders mix the kinds: every third body is a sphere, three in four are triggers, and
  // layers 3 and 4 take one body in five each. Those two layers ignore each other, so the layer
  // rule is tested too.
  for (int i = 0; i < 60; ++i) {
    add("b" + std::to_string(i), {next(-20, 20), next(-1, 1), next(-20, 20)}, i % 3 == 0, next(0.5f, 4.0f), i % 4 != 1,
        i % 5 == 0 ? 3 : (i % 5 == 1 ? 4 : 0));
  }
  // Exactly touching boxes, a ground trigger under everything, a second trigger on one object,
  // and a pair far from the rest.
  add("touchA", {30, 0, 0}, false, 2.0f, true, 0);
  // Box A ends at x = 30 + 1 = 31 and box B starts at 32 - 1 = 31, so they share a face and must
  // count as touching.
  add("touchB", {32, 0, 0}, false, 2.0f, false, 0);
  Collider* ground = add("ground", {0, -1, 0}, false, 1.0f, true, 0);
  // Replaces the size given to add. The slab now spans 100 units each way in x and z, so one
  // collider forms pairs with many others at once.
  ground->size = {200.0f, 0.5f, 200.0f};
  // Added by hand because add would make a new object. It has to be appended here, after the
  // ground, to match when it was enabled, and it must never pair with the other collider on its
  // own object.
  Collider* second = enabled[2]->GetGameObject().AddComponent<Collider>();
  second->isTrigger = true;
  enabled.push_back(second);
  add("farA", {1e6f, 0, 1e6f}, true, 3.0f, true, 0);
  // The sphere reaches 1.5 past 1e6 and the box starts at 2.5 - 1 = 1.5 past it, so these two
  // touch exactly. Floats are 0.0625 apart at this size, so the coordinates are still exact.
  add("farB", {1e6f + 2.5f, 0, 1e6f}, false, 2.0f, false, 0);

  ReferencePass reference;
  for (int frame = 0; frame < 8; ++frame) {
    log.lines.clear();
    // The reference reads the same collider state as the real step that follows, with no change
    // between the two. Its own overlaps carry over from frame to frame, so it must run exactly
    // once per step.
    const std::vector<std::string> expected = reference.Step(enabled);
    Physics::Step();
    ASSERT_EQ(log.lines, expected) << "frame " << frame;
    EXPECT_EQ(Physics::OverlapCount(), reference.overlaps.size()) << "frame " << frame;
    // Changes between the steps, each seen by the next step: some bodies move (one far away,
    // one back in), one is added, one disabled, one destroyed.
    for (std::size_t i = frame % 3; i < 60; i += 3) {
      Transform& t = enabled[i]->GetTransform();
      t.SetPosition(t.Position() + Vector3(next(-3, 3), 0, next(-3, 3)));
    }
    // Body 7 stays out at 500 for the steps of frames 2 and 3, then lands on body 8. This covers a
    // long jump away from the crowd and back into it.
    if (frame == 1) enabled[7]->GetTransform().SetPosition({500, 0, 500});
    if (frame == 3) enabled[7]->GetTransform().SetPosition(enabled[8]->GetTransform().Position());
    // The newcomer is last in enable order and sits on body 10, so the next step has at least one
    // Enter to report.
    if (frame == 2) add("late", enabled[10]->GetTransform().Position(), true, 3.0f, true, 0);
    if (frame == 4) {
      // The list must lose the entry as well, since the reference takes everything in it as
      // enabled. Old pairs with this collider then end without an Exit.
      enabled[11]->SetEnabled(false);
      enabled.erase(enabled.begin() + 11);
    }
    if (frame == 5) {
      // The index is used to find the object before the entry goes. Erasing it right after keeps
      // the dangling pointer from being read in the next frame. This is body 13, as the earlier
      // erase moved the entries down by one.
      runtime().DestroyImmediate(&enabled[12]->GetGameObject());
      enabled.erase(enabled.begin() + 12);
    }
  }
  EXPECT_GT(reference.overlaps.size(), 20u);  // the field is crowded enough to mean something
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using SphereColliderTest = testing::RuntimeTest;

SphereCollider* SphereAt(const std::string& name, Vector3 position, float radius, bool trigger = false) {
  auto* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  auto* sphere = object->AddComponent<SphereCollider>();
  sphere->radius = radius;
  sphere->isTrigger = trigger;
  return sphere;
}

TEST_F(SphereColliderTest, BoundsAreTheCubeAroundTheScaledSphere) {
  SphereCollider* sphere = SphereAt("Ball", {1.0f, 2.0f, 3.0f}, 1.5f);
  sphere->GetTransform().SetLocalScale({2.0f, -3.0f, 1.0f});
  const Bounds bounds = sphere->GetBounds();
  EXPECT_EQ(bounds.center, Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(bounds.extents, Vector3(4.5f, 4.5f, 4.5f));
}

// The two counted pairs both include Trigger. Touching is 2 away, equal to the radii 1 + 1, and
// the box face at 0.9 lies within radius 1. Corner is about 2.26 away against 1.5, and the solid
// shapes do not pair with each other.
TEST_F(SphereColliderTest, OverlapsTestTheSphereItselfAgainstSpheresAndBoxes) {
  SphereAt("Trigger", {0.0f, 0.0f, 0.0f}, 1.0f, true);
  SphereAt("Touching", {2.0f, 0.0f, 0.0f}, 1.0f);
  // Inside the trigger's bounding cube but outside the sphere: no overlap.
  SphereAt("Corner", {1.6f, 1.6f, 0.0f}, 0.5f);
  auto* box = GameObject::Create("Box");
  box->GetTransform().SetPosition({0.0f, 0.0f, 1.4f});  // its near face at z = 0.9
  box->AddComponent<Collider>();
  Physics::Step();
  EXPECT_EQ(Physics::OverlapCount(), 2u);
}

// The front surface is at z = -2, so the hit is at 8 and a limit of 7.9 falls short. The ray at
// (1.9, 1.9) passes about 2.69 from the centre, outside radius 2.
TEST_F(SphereColliderTest, RaysHitTheSphereSurfaceAndMissFromInside) {
  SphereAt("Ball", {0.0f, 0.0f, 0.0f}, 2.0f);
  std::vector<RaycastHit> hits(2);
  ASSERT_EQ(Physics::RaycastNonAlloc(Ray({0.0f, 0.0f, -10.0f}, Vector3::Forward()), hits), 1);
  EXPECT_FLOAT_EQ(hits[0].distance, 8.0f);
  // Past the side of the sphere, though through its bounding cube.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({1.9f, 1.9f, -10.0f}, Vector3::Forward()), hits), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0.0f, 0.0f, 0.0f}, Vector3::Forward()), hits), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0.0f, 0.0f, -10.0f}, Vector3::Forward()), hits, 7.9f), 0);
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeverOverlapAndTheMatrixIsSymmetric) {
  Body trigger = MakeBody("Trigger", {0.0f, 0.0f, 0.0f}, true);
  Body body = MakeBody("Body", {0.5f, 0.0f, 0.0f}, false);
  trigger.object->SetLayer(9);
  body.object->SetLayer(12);
  // The pair is set as (12, 9) and read back as (9, 12). Once it is allowed again the overlap
  // starts with Enter, because the ignored step kept no record of it.
  Physics::IgnoreLayerCollision(12, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 12));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
  Physics::Step();
  EXPECT_EQ(Physics::OverlapCount(), 0u);
  EXPECT_TRUE(trigger.log->seen.empty());
  Physics::IgnoreLayerCollision(9, 12, false);
  Physics::Step();
  EXPECT_EQ(trigger.log->seen, Seen({"Enter:Body"}));
}

TEST_F(PhysicsTest, ABoxCastMeetsTheShapesAlongItsWayNearestFirst) {
  auto box = [](const std::string& name, Vector3 at, int layer) {
    auto* object = GameObject::Create(name);
    object->GetTransform().SetPosition(at);
    object->SetLayer(layer);
    return object->AddComponent<Collider>();
  };
  box("Far", {0.0f, 0.0f, 20.0f}, 0);
  box("Near", {1.4f, 0.0f, 10.0f}, 0);  // off the centre line, inside the sweep's width
  box("Beside", {3.0f, 0.0f, 5.0f}, 0);  // outside it
  box("Masked", {0.0f, 0.0f, 8.0f}, 3);
  auto* ball = GameObject::Create("Ball");
  ball->GetTransform().SetPosition({0.0f, 0.0f, 15.0f});
  ball->AddComponent<SphereCollider>()->radius = 1.0f;
  std::vector<RaycastHit> hits(5);
  // The direction has length 2, yet distances come out in world units. The cast box reaches 1
  // ahead of its centre, so Near is met at 9.5 - 1 = 8.5 and Ball at 14 - 1 = 13.
  const int n = Physics::BoxCastNonAlloc({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, hits, 1000.0f,
                                         ~(1 << 3));
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "Near");
  EXPECT_FLOAT_EQ(hits[0].distance, 8.5f);
  EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "Ball");
  EXPECT_FLOAT_EQ(hits[1].distance, 13.0f);
  EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "Far");
  // A short buffer keeps the nearest; no direction meets nothing; a short cast stops early.
  std::vector<RaycastHit> one(1);
  ASSERT_EQ(Physics::BoxCastNonAlloc({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, one), 1);
  EXPECT_EQ(one[0].collider->GetGameObject().Name(), "Masked");
  EXPECT_EQ(Physics::BoxCastNonAlloc({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Vector3::Zero(), hits), 0);
  // Without a mask the nearest shape is Masked, met at 7.5 - 1 = 6.5, just beyond this limit of 6.
  EXPECT_EQ(Physics::BoxCastNonAlloc({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, hits, 6.0f), 0);
}

// Records the mouse messages it receives.
class MouseLog : public Component {
 public:
  // Borrowed from the test and shared by all boxes, so the order of messages between objects is
  // kept. It must be set before the mouse ray can reach the object.
  std::vector<std::string>* seen = nullptr;

 protected:
  void OnMouseEnter() override { seen->push_back("Enter:" + GetGameObject().Name()); }
  void OnMouseExit() override { seen->push_back("Exit:" + GetGameObject().Name()); }
};

TEST_F(PhysicsTest, TheMouseRayTellsTheNearestObjectWhenItComesAndGoes) {
  auto* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<Camera>();
  auto mouse = InputSystem::AddMouse();
  std::vector<std::string> seen;
  auto box = [&](const std::string& name, Vector3 at) {
    auto* object = GameObject::Create(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<Collider>();
    object->AddComponent<MouseLog>()->seen = &seen;
    return object;
  };
  const float cx = static_cast<float>(camera->PixelWidth()) / 2.0f;
  const float cy = static_cast<float>(camera->PixelHeight()) / 2.0f;
  GameObject* front = box("Front", {0.0f, 0.0f, 10.0f});
  GameObject* back = box("Back", {0.0f, 0.0f, 20.0f});
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(cx, cy));
  StepFrames(1, 1.0 / 64.0);
  // Running the mouse step again with the pointer still over Front must not repeat Enter. Back
  // lies behind Front on the same ray and hears nothing until Front is gone.
  Physics::StepMouseMessages();
  EXPECT_EQ(seen, Seen({"Enter:Front"}));
  Physics::StepMouseMessages();
  EXPECT_EQ(seen, Seen({"Enter:Front"}));
  // Off every box, then back over it; a destroyed object gets no exit message.
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(0.0f, 0.0f));
  StepFrames(1, 1.0 / 64.0);
  EXPECT_EQ(seen, Seen({"Enter:Front", "Exit:Front"}));
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(cx, cy));
  StepFrames(1, 1.0 / 64.0);
  // With Front destroyed, the next frame finds Back as the nearest object and sends its Enter,
  // with no Exit:Front before it.
  runtime().DestroyImmediate(front);
  StepFrames(1, 1.0 / 64.0);
  EXPECT_EQ(seen, Seen({"Enter:Front", "Exit:Front", "Enter:Front", "Enter:Back"}));
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(0.0f, 0.0f));
  StepFrames(1, 1.0 / 64.0);
  EXPECT_EQ(seen.back(), "Exit:Back");
  EXPECT_NE(back, nullptr);
  InputSystem::RemoveDevice(*mouse);
}

}  // namespace
}  // namespace engine
