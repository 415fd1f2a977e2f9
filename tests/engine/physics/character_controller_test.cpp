// CharacterController: moves translate; a downward move ends on a solid collider below and sets
// the grounded flag, anything else clears it.
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using CharacterControllerTest = testing::RuntimeTest;

TEST_F(CharacterControllerTest, ADownwardMoveStopsOnTheGroundAndSetsGrounded) {
  auto* ground = GameObject::Create("Ground")->AddComponent<Collider>();
  ground->size = {100, 2, 100};
  ground->center = {0, -1, 0};
  auto* trigger = GameObject::Create("Trigger")->AddComponent<Collider>();
  trigger->isTrigger = true;
  trigger->center = {0, 0.5f, 0};
  auto* body = GameObject::Create("Body")->AddComponent<CharacterController>();
  body->center = {0, 1, 0};
  body->GetTransform().SetPosition({0, 0.5f, 0});
  body->Move({1, -0.2f, 0});  // the trigger is not ground
  EXPECT_FALSE(body->IsGrounded());
  EXPECT_NEAR(body->GetTransform().Position().y, 0.3f, 1e-6f);
  body->Move({0, -1.0f, 2});
  EXPECT_TRUE(body->IsGrounded());
  EXPECT_NEAR(body->GetTransform().Position().y, 0.0f, 1e-6f);
  EXPECT_EQ(body->GetTransform().Position().z, 2.0f);
  body->Move({0, -1.0f, 0});  // standing on it
  EXPECT_TRUE(body->IsGrounded());
  EXPECT_NEAR(body->GetTransform().Position().y, 0.0f, 1e-6f);
  body->Move({0, 0.5f, 0});
  EXPECT_FALSE(body->IsGrounded());
  EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
