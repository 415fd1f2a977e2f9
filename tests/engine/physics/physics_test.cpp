// Colliders and the trigger messages of the physics step.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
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
    seen.push_back("Enter:" + other.GetGameObject().Name());
    if (throwOnEnter) throw std::runtime_error("enter failed");
  }
  void OnTriggerStay(Collider& other) override { seen.push_back("Stay:" + other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { seen.push_back("Exit:" + other.GetGameObject().Name()); }
};

struct Body {
  GameObject* object;
  Collider* collider;
  TriggerLog* log;
};

Body MakeBody(const std::string& name, Vector3 position, bool trigger) {
  auto* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  auto* collider = object->AddComponent<Collider>();
  collider->isTrigger = trigger;
  return {object, collider, object->AddComponent<TriggerLog>()};
}

using Seen = std::vector<std::string>;

TEST_F(PhysicsTest, BoundsFollowTheTransformAndItsScale) {
  Body b = MakeBody("Box", {1.0f, 2.0f, 3.0f}, false);
  b.collider->center = {0.0f, 1.0f, 0.0f};
  b.collider->size = {2.0f, 4.0f, 6.0f};
  b.object->GetTransform().SetLocalScale({-2.0f, 1.0f, 1.0f});
  const Bounds bounds = b.collider->GetBounds();
  EXPECT_EQ(bounds.center, Vector3(1.0f, 3.0f, 3.0f));
  EXPECT_EQ(bounds.extents, Vector3(2.0f, 2.0f, 3.0f));
}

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
