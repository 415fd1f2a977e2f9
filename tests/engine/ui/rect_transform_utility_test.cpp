// Tests of window points to rectangle-local points, overlay and camera mode.
#include "engine/ui/rect_transform_utility.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using RectTransformUtilityTest = testing::RuntimeTest;

// Converts window points to points local to a rectangle, once without a camera and once through
// one. Without a camera the point is taken as lying on the overlay. With a camera it becomes a ray
// that has to meet the rectangle's plane, and the call returns false when it does not.
TEST_F(RectTransformUtilityTest, OverlayPointsAreMeasuredFromThePivot) {
  Screen::SetResolution(1000, 500, false);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  auto* rect = GameObject::Create("Box", canvas)->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition({200, 100});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {250, 90}, nullptr, local));
  // With both anchors at the window's lower left, the pivot lies at 200, 100. From there 250, 90
  // is 50 to the right and 10 down.
  EXPECT_EQ(local, (Vector2{50, -10}));
}

TEST_F(RectTransformUtilityTest, CameraModeMeetsThePlaneOfTheRectangle) {
  Screen::SetResolution(800, 600, false);
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject* plane = GameObject::Create("Plane");
  plane->GetTransform().SetPosition({0, 0, 10});
  auto* rect = plane->AddComponent<RectTransform>();
  // Starts away from zero, so the checks below show that the call really wrote its result.
  Vector2 local{9, 9};
  // The point is the middle of the 800 by 600 window, so the ray runs straight ahead and meets the
  // plane at the rectangle's pivot.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {400, 300}, camera, local));
  EXPECT_NEAR(local.x, 0.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.0f, 1e-4f);
  plane->GetTransform().SetPosition({0, 0, -10});  // behind the camera
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {400, 300}, camera, local));
}

}  // namespace
}  // namespace engine::ui
