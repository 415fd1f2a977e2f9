// Rotations: the Euler convention and its read-back range, and the constructions on it.
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace engine {
namespace {

// Judges rotations mainly by what they do to vectors and by whether the angles read back rebuild
// them. Several angle triples can describe one rotation, so round trips compare rotations and not
// angles, while a separate range check holds the angles read back to 0 up to but not including
// 360. The conventions for axes and order come first, and the other constructions are measured
// against them.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectInRange(Vector3 angles) {
  for (float a : {angles.x, angles.y, angles.z}) {
    // The range is half open because 360 would be a second name for 0.
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

TEST(Quaternion, YawOnlyRotationsReadBackInRange) {
  for (float yaw : {0.05f, 30.0f, 60.0f, 60.05f, 359.95f}) {
    const Vector3 angles = Quaternion::Euler(0.0f, yaw, 0.0f).EulerAngles();
    ExpectInRange(angles);
    EXPECT_NEAR(angles.y, yaw, 1e-3f) << yaw;
    // Compared exactly: a pure yaw must not leave rounding noise in the other two angles.
    EXPECT_EQ(angles.x, 0.0f) << yaw;
    EXPECT_EQ(angles.z, 0.0f) << yaw;
  }
  // Negative and over-full turns come back wrapped.
  EXPECT_NEAR(Quaternion::Euler(0.0f, -30.0f, 0.0f).EulerAngles().y, 330.0f, 1e-3f);
  // 420 is one full turn too many, and 420 - 360 = 60.
  EXPECT_NEAR(Quaternion::Euler(0.0f, 420.0f, 0.0f).EulerAngles().y, 60.0f, 1e-3f);
  // A hair below zero must not read back as 360.
  ExpectInRange(Quaternion::Euler(0.0f, -1e-5f, 0.0f).EulerAngles());
}

TEST(Quaternion, AxesTurnAsTheLeftHandedFrameSays) {
  // A positive yaw turns forward to the right, and a positive pitch tips it down.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // In a product the rightmost factor acts first, so this turns 70 about z, then 20 about x, then
  // 50 about y.
  const Quaternion composed = Quaternion::AngleAxis(50, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                              Quaternion::AngleAxis(70, Vector3::Forward());
  EXPECT_TRUE(Quaternion::ApproxEquals(Quaternion::Euler(20, 50, 70), composed));
  const Vector3 v{0.3f, -1.2f, 2.0f};
  // The same turns applied to the vector one at a time, which ties the order of the product to its
  // effect. The vector has three different components, so a swapped axis would show.
  const Vector3 stepwise = Quaternion::AngleAxis(50, Vector3::Up()) *
                           (Quaternion::AngleAxis(20, Vector3::Right()) * (Quaternion::AngleAxis(70, Vector3::Forward()) * v));
  ExpectNear(Quaternion::Euler(20, 50, 70) * v, stepwise);
}

TEST(Quaternion, EulerAnglesRoundTripOverTheSphere) {
  // Pitch stays short of 90 either way, since the lock there has its own test.
  for (float x : {-80.0f, -45.0f, 0.0f, 10.0f, 60.0f, 89.0f}) {
    for (float y : {0.0f, 15.0f, 135.0f, 200.0f, 359.0f}) {
      for (float z : {0.0f, 30.0f, 181.0f, 300.0f}) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 angles = q.EulerAngles();
        ExpectInRange(angles);
        // A pitch of -80 has to come back in another form, such as 280, so comparing the angles
        // themselves would fail for a correct result.
        EXPECT_TRUE(Quaternion::ApproxEquals(Quaternion::Euler(angles), q))
            << x << " " << y << " " << z << " -> " << angles.x << " " << angles.y << " " << angles.z;
      }
    }
  }
}

TEST(Quaternion, GimbalLockGivesTheWholeTurnToTheYaw) {
  // At these pitches yaw and roll turn about the same line, so their separate amounts are lost.
  // With pitch 90, yaw 30 and roll 20 read back as yaw 10 and roll 0; with pitch -90 the two add
  // up to a yaw of 50.
  for (float pitch : {90.0f, -90.0f}) {
    const Quaternion q = Quaternion::Euler(pitch, 30.0f, 20.0f);
    const Vector3 angles = q.EulerAngles();
    ExpectInRange(angles);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::ApproxEquals(Quaternion::Euler(angles), q)) << pitch;
  }
  // Close to the lock the angles still rebuild the same rotation.
  const Vector3 v{0.3f, 0.5f, 0.8f};
  for (float pitch : {89.9f, 89.999f, 89.9999f, -89.999f}) {
    // Steps of 37 give ten yaws from 0 to 333, most of them away from multiples of 90.
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 37.0f) {
      const Quaternion q = Quaternion::Euler(pitch, yaw, 41.0f);
      ExpectNear(Quaternion::Euler(q.EulerAngles()) * v, q * v, 1e-5f);
    }
  }
}

TEST(Quaternion, InverseUndoesAndAngleAxisRoundTrips) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Vector3 v{1, 2, 3};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
  EXPECT_TRUE(Quaternion::ApproxEquals(q * Quaternion::Inverse(q), Quaternion::Identity()));
  float degrees = 0;
  Vector3 axis;
  // The axis has length 2, so it must be normalised going in; it comes back as a unit vector.
  Quaternion::AngleAxis(75.0f, {0, 2, 0}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 75.0f, 1e-4f);
  ExpectNear(axis, Vector3::Up());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 75, 0)), 75.0f, 1e-3f);
  // A zero axis has no direction to turn about and gives no rotation.
  EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, LookAndFromToRotations) {
  const Vector3 target{1, 1, 1};
  const Quaternion look = Quaternion::LookRotation(target);
  ExpectNear(look * Vector3::Forward(), target.Normalized());
  EXPECT_NEAR(Vector3::Dot(look * Vector3::Right(), Vector3::Up()), 0.0f, 1e-6f);  // no roll
  // A level right vector alone would also allow an upside-down view, and this rules it out.
  EXPECT_GT((look * Vector3::Up()).y, 0.0f);
  // Looking straight up is parallel to the up direction, so the usual cross product of the two is
  // zero and another sideways axis is needed.
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // The second vector has length 2: directions count here, lengths do not.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 2}) * Vector3::Right(), Vector3::Forward());
  // Opposite directions leave the turning axis open, so the check looks at where the vector ends
  // up and not at the path.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::Right(), Vector3::Left());
}

TEST(Quaternion, InterpolatesAlongTheShorterArc) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  // 10 and 350 are 20 degrees apart through zero, so the middle is 0. The long way round would
  // give 180.
  const Quaternion b = Quaternion::Euler(0, 350, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()), 0.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()), 0.0f, 1e-2f);
  const Quaternion c = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Slerp(Quaternion::Identity(), c, 0.25f).EulerAngles().y, 22.5f, 1e-3f);
  // A factor of 2 is held to 1, so the turn does not run past its end.
  EXPECT_TRUE(Quaternion::ApproxEquals(Quaternion::Slerp(Quaternion::Identity(), c, 2.0f), c));
  EXPECT_NEAR(Quaternion::RotateTowards(Quaternion::Identity(), c, 30.0f).EulerAngles().y, 30.0f, 1e-3f);
  // The step is a limit: 300 allowed degrees still stop at the target, 90 away.
  EXPECT_TRUE(Quaternion::ApproxEquals(Quaternion::RotateTowards(Quaternion::Identity(), c, 300.0f), c));
}

}  // namespace
}  // namespace engine
