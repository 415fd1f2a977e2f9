// The main camera and the perspective ray through a screen point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using CameraTest = testing::RuntimeTest;

// The tag is set before the camera is added, so the camera already carries it when it becomes
// enabled.
Camera* MakeCamera(const char* name, bool main) {
  auto* object = GameObject::Create(name);
  if (main) object->SetTag(Camera::kMainCameraTag);
  return object->AddComponent<Camera>();
}

// Order of enabling decides, not order of creation: enabling First again puts it behind Second.
// Deactivating Second's object takes its camera out as well, which brings First back. With no
// tagged camera the result is null.
TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  MakeCamera("Untagged", false);
  Camera* first = MakeCamera("First", true);
  Camera* second = MakeCamera("Second", true);
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);  // enabled again: now behind the second
  EXPECT_EQ(Camera::Main(), second);
  second->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, ScreenPointToRayGoesThroughTheFrustum) {
  Screen::SetResolution(800, 600, false);
  Camera* camera = MakeCamera("Camera", true);
  camera->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  // Half of 800 by 600 is the view axis. The ray starts on the near plane, 0.3 ahead of the
  // camera, hence z = 3.3.
  const Ray centre = camera->ScreenPointToRay({400.0f, 300.0f, 0.0f});
  EXPECT_TRUE(Vector3::ApproxEquals(centre.direction, Vector3::Forward()));
  EXPECT_TRUE(Vector3::ApproxEquals(centre.origin, Vector3(1.0f, 2.0f, 3.3f)));
  // The top-right corner lies at the frustum's corner: tan(30°) up, times the aspect across.
  const Ray corner = camera->ScreenPointToRay({800.0f, 600.0f, 0.0f});
  const float t = std::tan(30.0f * 3.14159265f / 180.0f);
  const Vector3 expected = Vector3(t * 800.0f / 600.0f, t, 1.0f).Normalized();
  EXPECT_TRUE(Vector3::ApproxEquals(corner.direction, expected));
  // Turned to look straight down, the centre ray points down.
  camera->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Vector3::ApproxEquals(camera->ScreenPointToRay({400.0f, 300.0f, 0.0f}).direction, Vector3::Down()));
}

TEST_F(CameraTest, WorldToViewportPointCentresTheViewAndGoesNegativeBehind) {
  Camera* camera = MakeCamera("Eye", true);
  camera->GetTransform().SetPosition(Vector3(0, 0, -10));
  // Viewport x and y run from 0 to 1, so a point on the axis gives 0.5 for both, while z is the
  // distance ahead of the camera in world units: 0 - (-10) = 10.
  const Vector3 ahead = camera->WorldToViewportPoint(Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(ahead.x, 0.5f);
  EXPECT_FLOAT_EQ(ahead.y, 0.5f);
  EXPECT_FLOAT_EQ(ahead.z, 10.0f);
  // The ray through a screen point lands back on that point.
  const Ray ray = camera->ScreenPointToRay(Vector3(camera->PixelWidth() * 0.25f, camera->PixelHeight() * 0.75f, 0));
  // Any distance along the ray would do, since all its points project to the same place. The
  // unequal fractions 0.25 and 0.75 would show swapped or flipped axes.
  const Vector3 v = camera->WorldToViewportPoint(ray.origin + ray.direction * 50.0f);
  EXPECT_NEAR(v.x, 0.25f, 1e-4f);
  EXPECT_NEAR(v.y, 0.75f, 1e-4f);
  EXPECT_LT(camera->WorldToViewportPoint(Vector3(0, 0, -20)).z, 0.0f);
}

// A camera 100 units behind the origin looking along +z at flat squares in the x-y plane.
struct RenderScene {
  Camera* camera = nullptr;
  RenderTexture* target = nullptr;
  RenderScene() {
    camera = MakeCamera("Render", false);
    camera->GetTransform().SetPosition({0.0f, 0.0f, -100.0f});
    camera->backgroundColor = Color::Black();
    // The target is twice as wide as high. With the 60° vertical view, 100 units ahead the half
    // height is about 57.7 units over 16 pixels, or some 0.28 pixels per unit.
    target = RenderTexture::Create(64, 32, 24, 0);
    camera->targetTexture = target;
  }
  // The outline is in the object's own space around its position, so half is the distance from the
  // centre to each side.
  static Renderer* Square(Vector3 at, float half, Color color) {
    auto* object = GameObject::Create("Square");
    object->GetTransform().SetPosition(at);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->outline = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    renderer->color = color;
    return renderer;
  }
};

TEST_F(CameraTest, RenderFillsOutlinesFarToNearIntoTheTarget) {
  RenderScene scene;
  RenderScene::Square({0, 0, 50}, 90.0f, Color::Blue());   // far and large
  RenderScene::Square({0, 0, 0}, 10.0f, Color::Red());     // near, drawn over it
  RenderScene::Square({0, 0, -200}, 50.0f, Color::Green());  // behind the camera: not drawn
  Renderer* hidden = RenderScene::Square({20, 0, 0}, 5.0f, Color::White());
  hidden->SetEnabled(false);
  scene.camera->Render();
  const RenderTexture& t = *scene.target;
  EXPECT_EQ(t.GetPixel(32, 16), (Color32{255, 0, 0, 255}));
  // The near square covers under 3 pixels each way from the centre, so row 29 is clear of it. The
  // far one covers about 16.6 pixels each way, which fills the height but leaves column 0 to the
  // background.
  EXPECT_EQ(t.GetPixel(32, 29), (Color32{0, 0, 255, 255}));  // the far square shows around the near one
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
  ASSERT_FALSE(Camera::RenderLog().empty());
  // Just the blue and red squares count as drawn, not the one behind the camera or the disabled
  // one.
  EXPECT_EQ(Camera::RenderLog().back().drawn, 2);
  EXPECT_EQ(Camera::RenderLog().back().width, 64);
}

TEST_F(CameraTest, ReadPixelsCopiesTheActiveTextureUpright) {
  RenderScene scene;
  // The square spans y = 20 to 40, about 5.5 to 11 pixels above the middle row 16, so row 24 falls
  // inside it. An upside-down copy would leave that row black.
  RenderScene::Square({0, 30, 0}, 10.0f, Color::Red());  // above the centre
  scene.camera->Render();
  Texture2D texture(64, 32);
  ExpectLog(LogType::Error, "no active render texture");
  texture.ReadPixels(Rect(0, 0, 64, 32), 0, 0);  // no active texture: logged, nothing read
  EXPECT_EQ(texture.GetPixel(32, 24), (Color32{0, 0, 0, 255}));
  RenderTexture::SetActive(scene.target);
  texture.ReadPixels(Rect(0, 0, 64, 32), 0, 0);
  // The active texture is shared state, so it is cleared once the copy is done.
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(texture.GetPixel(32, 24), (Color32{255, 0, 0, 255}));  // row 0 is the bottom
  EXPECT_EQ(texture.GetPixel(32, 3), (Color32{0, 0, 0, 255}));
  const std::vector<std::uint8_t> jpeg = ImageConversion::EncodeToJPG(texture, 75);
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xff);
  EXPECT_EQ(jpeg[1], 0xd8);
}

TEST_F(CameraTest, RenderWithoutATargetDrawsNothing) {
  Camera* camera = MakeCamera("Screen", false);
  camera->Render();
  ASSERT_FALSE(Camera::RenderLog().empty());
  // A render with no target is still logged, with a null target in its entry.
  EXPECT_EQ(Camera::RenderLog().back().target.Get(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CameraTest, ScreenToWorldPointInvertsTheViewportProjection) {
  Screen::SetResolution(1920, 1080, false);
  Camera* camera = MakeCamera("Camera", true);
  camera->GetTransform().SetPosition({4.0f, 10.0f, -2.0f});
  camera->GetTransform().SetRotation(Quaternion::Euler(30.0f, 45.0f, 0.0f));
  struct Case { float x, y, depth; };
  // The cases take the left edge, the centre and a bottom corner at different depths. Depth is
  // measured along the view axis, not along the slanted ray, so it must come back unchanged as the
  // viewport z.
  for (const Case c : {Case{0.0f, 540.0f, 40.0f}, Case{960.0f, 540.0f, 5.0f}, Case{1920.0f, 0.0f, 12.5f}}) {
    const Vector3 world = camera->ScreenToWorldPoint({c.x, c.y, c.depth});
    const Vector3 back = camera->WorldToViewportPoint(world);
    // The viewport fraction times the screen size gives pixels again, so the tolerance is a
    // hundredth of a pixel.
    EXPECT_NEAR(back.x * 1920.0f, c.x, 1e-2f);
    EXPECT_NEAR(back.y * 1080.0f, c.y, 1e-2f);
    EXPECT_NEAR(back.z, c.depth, 1e-3f);
  }
  // The screen centre lies on the view axis.
  const Vector3 centre = camera->ScreenToWorldPoint({960.0f, 540.0f, 5.0f});
  const Vector3 axis = camera->GetTransform().Position() + camera->GetTransform().Rotation() * Vector3{0.0f, 0.0f, 5.0f};
  EXPECT_NEAR((centre - axis).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraTest, ViewMatricesLookAlongNegativeZAndInvertEachOther) {
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->GetTransform().SetPosition({0, 0, -10});
  camera->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  const Matrix4x4 view = camera->worldToCameraMatrix();
  // Ten units ahead along the camera's forward (+x in the world) is -10 on the camera's z.
  EXPECT_TRUE(Vector3::ApproxEquals(view.MultiplyPoint({10, 0, -10}), {0, 0, -10}));
  // Mapping into camera space and back must change nothing, so the product is the identity.
  EXPECT_TRUE(Matrix4x4::ApproxEquals(camera->cameraToWorldMatrix() * view, Matrix4x4::Identity()));
  std::array<Plane, 6> planes{};
  GeometryUtility::CalculateFrustumPlanes(*camera, planes);
  EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({10, 0, -10}, Vector3::One())));
  // This box lies 10 units behind the turned camera, as far back as the visible one is ahead.
  EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({-10, 0, -10}, Vector3::One())));
}

}  // namespace
}  // namespace engine
