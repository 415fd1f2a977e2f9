// Transforms: composing poses up the hierarchy, reparenting, axes and turns.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Compares each component on its own with an absolute tolerance. Tests that chain several float
// conversions pass a wider one, because rounding errors add up.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The parent's pose mixes a move, a quarter turn and an uneven scale, so a step left out or done
// in the wrong order changes the numbers the tests expect. The child starts with the default local
// pose, and tests change it as they need.
class TransformTest : public testing::RuntimeTest {
 protected:
  // A parent at (10, 0, 5), turned 90 degrees about up and scaled (2, 3, 4), with one child.
  void SetUp() override {
    RuntimeTest::SetUp();
    parentObject = GameObject::Create("Parent");
    childObject = GameObject::Create("Child", parentObject);
    Transform& p = parentObject->GetTransform();
    p.SetLocalPosition({10, 0, 5});
    p.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 3, 4});
  }

  GameObject* parentObject = nullptr;
  GameObject* childObject = nullptr;
  // The helpers look the transform up through its object on each call, so they are valid only
  // after SetUp has filled both pointers.
  Transform& parent() { return parentObject->GetTransform(); }
  Transform& child() { return childObject->GetTransform(); }
};

TEST_F(TransformTest, IsReachableFromObjectAndComponents) {
  auto* probe = childObject->AddComponent<testing::ProbeComponent>();
  EXPECT_EQ(&probe->GetTransform(), &child());
  EXPECT_EQ(&child().GetGameObject(), childObject);
  EXPECT_EQ(child().Parent(), &parent());
  EXPECT_EQ(parent().Parent(), nullptr);
  EXPECT_EQ(&child().Root(), &parent());
  ASSERT_EQ(parent().ChildCount(), 1u);
  EXPECT_EQ(&parent().GetChild(0), &child());
  EXPECT_TRUE(child().IsChildOf(parent()));
  // The parent was moved, turned and scaled after the child was attached, yet the child's local
  // values stay at their defaults: only its world pose follows.
  EXPECT_EQ(child().LocalScale(), Vector3::One());
  EXPECT_EQ(child().LocalRotation(), Quaternion::Identity());
}

TEST_F(TransformTest, ChildWorldPositionUnderRotatedScaledParentConvertsBack) {
  child().SetLocalPosition({1, 2, 3});
  // Scaled to (2, 6, 12), turned so +z goes to +x and +x to -z, then moved.
  ExpectNear(child().Position(), {10 + 12, 6, 5 - 2});
  ExpectNear(parent().InverseTransformPoint(child().Position()), {1, 2, 3});
  ExpectNear(parent().TransformPoint({1, 2, 3}), child().Position());
  // Setting the world position lands on the same local one.
  child().SetLocalPosition({0, 0, 0});
  // This is the world position worked out above, (10 + 12, 6, 5 - 2). SetPosition has to undo the
  // parent's move, turn and scale to get (1, 2, 3) back.
  child().SetPosition({22, 6, 3});
  ExpectNear(child().LocalPosition(), {1, 2, 3});
}

TEST_F(TransformTest, DeepChainRoundTripsPointsAndVectors) {
  GameObject* grandchildObject = GameObject::Create("Grandchild", childObject);
  // Each level gets its own offset, turn about several axes and uneven scale, so an inverse that
  // undoes the levels in the wrong order can't pass by symmetry.
  child().SetLocalPosition({-1, 4, 2});
  child().SetLocalRotation(Quaternion::Euler(30, 10, -20));
  child().SetLocalScale({0.5f, 1, 2});
  Transform& g = grandchildObject->GetTransform();
  g.SetLocalPosition({3, -2, 1});
  g.SetLocalRotation(Quaternion::Euler(-15, 200, 45));
  g.SetLocalScale({1, 3, 1});
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7, 0.5f, 4}};
  // Each pair of conversions must cancel out for the same input, including the zero vector and
  // negative components. The tolerance is ten times the default because three levels of rounding
  // add up.
  for (Vector3 p : points) {
    ExpectNear(g.InverseTransformPoint(g.TransformPoint(p)), p, 1e-3f);
    ExpectNear(g.InverseTransformVector(g.TransformVector(p)), p, 1e-3f);
    ExpectNear(g.InverseTransformDirection(g.TransformDirection(p)), p, 1e-3f);
    // A point's world position equals that of a child object placed there.
    GameObject* marker = GameObject::Create("Marker", grandchildObject);
    // The marker has no turn or scale of its own, so its world position depends only on the chain
    // above it and must match TransformPoint.
    marker->GetTransform().SetLocalPosition(p);
    ExpectNear(marker->GetTransform().Position(), g.TransformPoint(p), 1e-3f);
  }
  // A direction is turned but not scaled: its length stays 5 although the chain stretches z by 8.
  EXPECT_NEAR(g.TransformDirection({0, 0, 5}).Magnitude(), 5.0f, 1e-4f);
  // The scales multiply axis by axis down the chain: x is 2 * 0.5 * 1 = 1, y is 3 * 1 * 3 = 9 and
  // z is 4 * 2 * 1 = 8.
  ExpectNear(g.LossyScale(), {1, 9, 8});
  // World rotation is the product from the outermost parent inwards. Quaternion products depend on
  // order, so swapping the factors would give another rotation.
  EXPECT_TRUE(Quaternion::ApproxEquals(g.Rotation(), parent().LocalRotation() * child().LocalRotation() *
                                                         g.LocalRotation()));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  GameObject* other = GameObject::Create("Other");
  child().SetLocalPosition({1, 2, 3});
  child().SetLocalRotation(Quaternion::Euler(0, 30, 0));
  const Vector3 worldPosition = child().Position();
  const Quaternion worldRotation = child().Rotation();

  // Without a second argument SetParent keeps the world pose. With no parent left, local and world
  // are the same, so the local position takes the world value and the local scale takes over the
  // parent's (2, 3, 4).
  child().SetParent(nullptr);
  EXPECT_EQ(childObject->Parent(), nullptr);
  ExpectNear(child().Position(), worldPosition);
  ExpectNear(child().LocalPosition(), worldPosition);
  EXPECT_TRUE(Quaternion::ApproxEquals(child().Rotation(), worldRotation));
  ExpectNear(child().LocalScale(), {2, 3, 4});

  // Going back under the same parent must undo that: (2, 3, 4) divided by the parent's scale is
  // (1, 1, 1), and the turn is 30 degrees again rather than the world's 120.
  child().SetParent(&parent());
  ExpectNear(child().LocalPosition(), {1, 2, 3});
  ExpectNear(child().LocalScale(), {1, 1, 1});
  EXPECT_NEAR(child().LocalEulerAngles().y, 30.0f, 1e-3f);

  const Vector3 local = child().LocalPosition();
  // Passing false keeps the local values and lets the world pose jump. The local position is
  // compared exactly because it must not be recomputed. The new parent has the default pose, so
  // the world position equals the local one.
  child().SetParent(&other->GetTransform(), false);
  EXPECT_EQ(childObject->Parent(), other);
  EXPECT_EQ(child().LocalPosition(), local);
  ExpectNear(child().Position(), local);
}

TEST_F(TransformTest, RefusedParentLeavesThePoseAlone) {
  child().SetLocalPosition({1, 2, 3});
  const Vector3 parentLocal = parent().LocalPosition();
  ExpectLog(LogType::Error, "own descendant");
  // Putting the parent under its own child would close a loop in the hierarchy. The refusal has to
  // come before any pose is converted, so both local positions are compared exactly.
  parent().SetParent(&child());
  EXPECT_EQ(parentObject->Parent(), nullptr);
  EXPECT_EQ(parent().LocalPosition(), parentLocal);
  EXPECT_EQ(child().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(TransformTest, AxesFollowTheWorldRotation) {
  // A turn of 90 degrees about up takes +z to +x and +x to -z, while up stays where it is.
  ExpectNear(parent().Forward(), Vector3::Right());
  ExpectNear(parent().Right(), Vector3::Back());
  ExpectNear(parent().Up(), Vector3::Up());
  // Tilting the child 90 degrees about x sends its forward down and its up to the parent's +z. The
  // parent's turn leaves down alone and carries +z to the world's +x.
  child().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  ExpectNear(child().Forward(), Vector3::Down());
  ExpectNear(child().Up(), Vector3::Right());
}

TEST_F(TransformTest, RotatesInOwnOrWorldSpace) {
  // A child tilted 90 degrees about x has its own up along the world's +z.
  child().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  const Quaternion start = child().Rotation();
  // A turn in own space multiplies on the right of the rotation and a turn in world space on the
  // left. The tilted start makes the two results differ.
  child().Rotate(Vector3::Up(), 30.0f, Space::Self);
  EXPECT_TRUE(Quaternion::ApproxEquals(child().Rotation(), start * Quaternion::AngleAxis(30, Vector3::Up())));
  child().SetRotation(start);
  child().Rotate(Vector3::Up(), 30.0f, Space::World);
  EXPECT_TRUE(Quaternion::ApproxEquals(child().Rotation(), Quaternion::AngleAxis(30, Vector3::Up()) * start));
  // Six turns of -60 degrees about the world up come back to the start.
  child().SetRotation(start);
  // Six times 60 degrees is a full turn, after which a quaternion can come out with its signs
  // flipped while standing for the same rotation. ApproxEquals is therefore used instead of
  // comparing components.
  for (int i = 0; i < 6; ++i) child().Rotate(Vector3::Up(), -60.0f, Space::World);
  EXPECT_TRUE(Quaternion::ApproxEquals(child().Rotation(), start));
  // Euler turns relative to the object's own axes.
  child().SetLocalRotation(Quaternion::Identity());
  // With no space given the turn is about the object's own axes, so two turns of 45 add up to 90.
  // The local angle leaves out the parent's own 90.
  child().Rotate(Vector3{0, 45, 0});
  child().Rotate(Vector3{0, 45, 0});
  EXPECT_NEAR(child().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformTest, RotatesAroundAPointAndLooksAtTargets) {
  GameObject* root = GameObject::Create("Root");
  Transform& t = root->GetTransform();
  t.SetPosition({5, 0, 0});
  // The orbit moves the object and turns it by the same angle: +x goes to -z, which takes (5, 0,
  // 0) to (0, 0, -5), and its forward swings from +z to +x.
  t.RotateAround({0, 0, 0}, Vector3::Up(), 90.0f);
  ExpectNear(t.Position(), {0, 0, -5});
  ExpectNear(t.Forward(), Vector3::Right());

  t.LookAt({0, 0, 10});
  ExpectNear(t.Forward(), Vector3::Forward());
  // The child sits at the parent's world position (10, 0, 5), so the way to the target is (-10,
  // 10, -5), or (-2/3, 2/3, -1/3) at length one. LookAt has to allow for the parent's turn to
  // reach it.
  child().LookAt(Vector3{0, 10, 0});
  ExpectNear(child().Forward(), (Vector3{0, 10, 0} - child().Position()).Normalized());
  // Forward alone would also fit an object hanging upside down, so up is checked as well.
  EXPECT_GT(child().Up().y, 0.0f);
  const Quaternion before = child().Rotation();
  // A target at the object's own position gives no direction to face, and the rotation must stay
  // exactly as it was.
  child().LookAt(child().Position());
  EXPECT_EQ(child().Rotation(), before);
}

TEST_F(TransformTest, GameObjectReparentingKeepsTheLocalPose) {
  GameObject* other = GameObject::Create("Other");
  child().SetLocalPosition({1, 2, 3});
  // Unlike Transform::SetParent with its default argument, this call keeps the local pose. The
  // child's world position jumps from (22, 6, 3) to (1, 2, 3) because the new parent has the
  // default pose.
  childObject->SetParent(other);
  EXPECT_EQ(child().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(child().Position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine
