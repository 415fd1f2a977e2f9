// MarkerKind2: the camera flies to look at the marker from 300 units, holds two seconds and
// flies back; without a camera rig nothing happens.
#include "gamecore/presentation/marker_kind2.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using MarkerKind2Test = testing::GameTest;

// The same trigger fires once with no rig in the scene and once with one. The rig is built between
// the two, so the marker has to look for it when it is triggered and cannot rely on one found at
// its start.
TEST_F(MarkerKind2Test, TheCameraLooksAtItAndComesBack) {
  auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<ProximityEventTrigger>();
  trigger->number = 2;
  auto* markerObject = engine::GameObject::Create("Marker");
  markerObject->GetTransform().SetPosition({40, 0, 80});
  markerObject->AddComponent<MarkerKind2>()->LinkId = 2;
  StepFrames(1);
  trigger->Fire();  // no rig yet: nothing
  // Puts the trigger back as it was before the first Fire, so the second one starts from the same
  // state.
  trigger->fired = false;

  CameraRig* rig = nullptr;
  {
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("rig");
    auto* camera = object->AddComponent<engine::Camera>();
    rig = object->AddComponent<CameraRig>();
    rig->Rig = object;
    rig->Camera = camera;
  }
  StepFrames(3);
  const engine::Vector3 forward = rig->RigTransform().Forward();
  trigger->Fire();
  StepFrames(61);
  // The look point is 50 short of the marker in z, so (40, 0, 80) gives (40, 0, 30). From there
  // the rig stands 300 back along the view direction read before the flight.
  const engine::Vector3 expected = engine::Vector3{40, 0, 30} - forward * 300.0f;
  const engine::Vector3 at = rig->RigTransform().Position();
  EXPECT_NEAR(at.x, expected.x, 0.05f);
  EXPECT_NEAR(at.z, expected.z, 0.05f);
  EXPECT_TRUE(rig->IsSuspended());
  // Long enough for the rest of the hold and the flight back, after which the rig is in control
  // again.
  StepFrames(200);
  EXPECT_FALSE(rig->IsSuspended()) << "back after the hold";
}

}  // namespace
}  // namespace gamecore
