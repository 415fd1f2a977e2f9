// Rigidbody: forces are recorded with their frame, and the physics step tells the receivers on
// enabled bodies once a frame.
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using RigidbodyTest = testing::RuntimeTest;

class StepCounter : public Component, public PhysicsStepReceiver {
 public:
  int steps = 0;
  bool fail = false;
  void OnPhysicsStep() override {
    // Counted before the throw, so a failing step still shows: the test expects 4 after it.
    ++steps;
    if (fail) throw std::runtime_error("step failed");
  }
};

// Both the receiver and a Rigidbody on its object must be enabled. Three frames give 3 steps, the
// count holds at 3 while either one is disabled, and the counter without a body stays at 0.
TEST_F(RigidbodyTest, ReceiversOnEnabledBodiesStepOnceAFrame) {
  auto* object = GameObject::Create("Body");
  auto* body = object->AddComponent<Rigidbody>();
  auto* counter = object->AddComponent<StepCounter>();
  auto* loose = GameObject::Create("No body")->AddComponent<StepCounter>();
  StepFrames(3);
  EXPECT_EQ(counter->steps, 3);
  EXPECT_EQ(loose->steps, 0);
  counter->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(counter->steps, 3);
  counter->SetEnabled(true);
  body->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(counter->steps, 3);
  body->SetEnabled(true);
  counter->fail = true;
  ExpectLog(LogType::Exception, "step failed");
  StepFrames(1);
  EXPECT_EQ(counter->steps, 4);
  body->AddForce({0, 0, 4});
  ASSERT_EQ(body->AddedForces().size(), 1u);
  EXPECT_EQ(body->AddedForces()[0].force, (Vector3{0, 0, 4}));
  // No frame runs between AddForce and this check, so the recorded frame must equal the current
  // count.
  EXPECT_EQ(body->AddedForces()[0].frame, Time::FrameCount());
  EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace engine
