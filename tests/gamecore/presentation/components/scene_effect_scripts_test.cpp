// The controllers and effect demonstrations: pitch limits under a held look axis, the stamper's
// spacing, the profile cycle, the reflections key, the lookup bake and the pusher's bands.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/post_fx_kit.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "gamecore/presentation/components/scene_character_walker.h"
#include "gamecore/presentation/components/scene_effect_bounds_stamp.h"
#include "gamecore/presentation/components/scene_effect_collider_stamp.h"
#include "gamecore/presentation/components/scene_effect_object_stamp.h"
#include "gamecore/presentation/components/scene_effect_profile_switcher.h"
#include "gamecore/presentation/components/scene_effect_stamper.h"
#include "gamecore/presentation/components/scene_first_person_controller.h"
#include "gamecore/presentation/components/scene_post_fx_click_toggle.h"
#include "gamecore/presentation/components/scene_post_fx_demo_keys.h"
#include "gamecore/presentation/components/scene_reflections_toggle.h"
#include "gamecore/presentation/components/scene_render_texture_setup.h"
#include "gamecore/presentation/components/scene_rigidbody_pusher.h"
#include "gamecore/presentation/components/scene_script_names.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/gamecore/presentation/components/scene_test_support.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::Key;
using engine::Vector3;

// Gives the controller tests a tagged main camera and a ground box to stand on. DragY turns a
// vertical mouse drag into one pointer move per simulated frame, and y_ carries the pointer height
// between drags, so a test can push the pitch to one limit and then sweep it to the other.
class SceneControllerTest : public testing::SceneScriptTest {
 protected:
  void SetUp() override {
    SceneScriptTest::SetUp();
    auto* camera = GameObject::Create("Main camera");
    // The camera is never handed to a controller, so the tag is what lets engine::Camera::Main()
    // find it.
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    // Centre y -1 with height 2 makes the box span y -2 to 0. Its top is therefore at 0, the
    // height a settled body is expected to reach, and it reaches 100 units from the origin along x
    // and z.
    auto* ground = GameObject::Create("Ground")->AddComponent<engine::Collider>();
    ground->size = {200, 2, 200};
    ground->center = {0, -1, 0};
  }
  // Moves the pointer by dy pixels in each of n frames.
  void DragY(float dy, int n) {
    // Each step gets its own frame, so the controller sees n separate moves of dy rather than one
    // jump. DragY(+5, 40) takes y_ from 500 to 700, and DragY(-5, 60) then brings it down to 400.
    for (int i = 0; i < n; ++i) {
      y_ += dy;
      MouseTo(500.0f, y_);
      Frames(1);
    }
  }
  // Last vertical pointer position in pixels. Tests place the pointer here before their first
  // frames, so the first drag step is a move of exactly dy.
  float y_ = 500.0f;
};

using SceneFirstPersonControllerTest = SceneControllerTest;
using SceneCharacterWalkerTest = SceneControllerTest;

// Checks that the controller adopts the main camera as a child, locks and hides the cursor, clamps
// its pitch and lets the body fall. The walking check comes last because it needs the body already
// on the ground.
TEST_F(SceneFirstPersonControllerTest, PitchStaysWithinItsClampAndTheCameraIsCarried) {
  auto* body = GameObject::Create("Player");
  // Starting half a unit above the ground makes the later grounded check prove a fall, not just a
  // starting position.
  body->GetTransform().SetPosition({0, 0.5f, 0});
  auto* controller = body->AddComponent<SceneFirstPersonController>();
  MouseTo(500.0f, y_);
  Frames(2);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetGameObject().Parent(), body);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::Visible());
  ASSERT_TRUE(controller->controller.IsAlive());
  EXPECT_EQ(controller->controller->height, 2.0f);
  EXPECT_EQ(controller->controller->stepOffset, 0.8f);
  // An upward drag lowers the pitch, so this ends at the minimum. The 60 steps down that follow
  // are more than the 40 up, enough to cross the whole range. Exact equality works because a
  // clamped pitch holds the limit itself.
  DragY(+5.0f, 40);
  EXPECT_EQ(controller->Pitch, SceneFirstPersonController::kMinPitch);
  DragY(-5.0f, 60);
  EXPECT_EQ(controller->Pitch, SceneFirstPersonController::kMaxPitch);
  // The camera's local rotation holds pitch alone. Heading belongs to the body, which is why the
  // walk below is compared with the body's forward.
  EXPECT_TRUE(engine::Quaternion::ApproxEquals(camera->GetTransform().LocalRotation(),
                                               engine::Quaternion::Euler(89, 0, 0)));
  EXPECT_TRUE(controller->controller->IsGrounded());  // it fell onto the ground
  EXPECT_NEAR(body->GetTransform().Position().y, 0.0f, 1e-3f);
  // W held walks forward at WalkSpeed.
  Vector3 start = body->GetTransform().Position();
  Key(Key::W, true);
  // A key reads as held from the frame after its press, so 61 frames give about 60 frames of
  // walking, or 10 units. The tolerance of 0.2 leaves room for one frame more or less, which is
  // about 0.17 units.
  Frames(61);
  Key(Key::W, false);
  Vector3 walked = body->GetTransform().Position() - start;
  // Height is dropped so that only ground distance counts, not any settling onto the floor.
  walked.y = 0.0f;
  EXPECT_NEAR(walked.Magnitude(), 10.0f, 0.2f);
  // The camera still looks 89 degrees down here, so this also shows that pitch does not tilt or
  // shorten the walk.
  EXPECT_NEAR(Vector3::Angle(walked, body->GetTransform().Forward()), 0.0f, 0.5f);
}

// The walker has a symmetric pitch limit, and the same two drags reach both ends of it. The last
// part shows that pointer movement outside the window leaves the pitch alone.
TEST_F(SceneCharacterWalkerTest, PitchStaysWithin85AndInputIsReadOnlyInsideTheWindow) {
  auto* body = GameObject::Create("Walker");
  auto* walker = body->AddComponent<SceneCharacterWalker>();
  MouseTo(500.0f, y_);
  Frames(2);
  DragY(+5.0f, 40);
  EXPECT_EQ(walker->Pitch, -SceneCharacterWalker::kPitchLimit);
  DragY(-5.0f, 60);
  EXPECT_EQ(walker->Pitch, SceneCharacterWalker::kPitchLimit);
  EXPECT_TRUE(walker->grounded);
  // Outside the window nothing is read.
  MouseTo(-10.0f, y_);
  Frames(1);
  // The pointer is already outside after the previous frame, so this move starts and ends there.
  // Going up 500 pixels would pull the pitch down from its upper limit if it were read, so an
  // unchanged value proves it was ignored.
  MouseTo(-10.0f, y_ + 500.0f);
  Frames(1);
  EXPECT_EQ(walker->Pitch, SceneCharacterWalker::kPitchLimit);
}

// Base for the effect tests, which need neither camera nor ground. The aliases below share it, so
// each group of tests reports under its own component's name.
class SceneEffectTest : public testing::SceneScriptTest {
 protected:
  engine::BoardEffectSurface* MakeSurface() {
    return GameObject::Create("Surface")->AddComponent<engine::BoardEffectSurface>();
  }
};

using SceneEffectStamperTest = SceneEffectTest;
using SceneEffectProfileSwitcherTest = SceneEffectTest;
using SceneEffectShapeStampsTest = SceneEffectTest;
using SceneReflectionsToggleTest = SceneEffectTest;
using SceneRenderTextureSetupTest = SceneEffectTest;
using ScenePostFxDemoKeysTest = SceneEffectTest;
using SceneRigidbodyPusherTest = SceneEffectTest;

// A stamp is made at the start and then only after the brush has moved more than 1 unit from the
// last one. Ten idle frames therefore leave a single stamp, and a jump of 1.5 units adds exactly
// one more.
TEST_F(SceneEffectStamperTest, StandingStillStampsOnceMovingOnePointFiveStampsAgain) {
  auto* surface = MakeSurface();
  surface->stampSetup = {0.3f, 0.4f, 0.6f};
  auto* stamper = GameObject::Create("Brush")->AddComponent<SceneEffectStamper>();
  stamper->Surface = surface;
  Frames(10);
  ASSERT_EQ(surface->stamps.size(), 1u);
  const auto& stamp = surface->stamps[0];
  EXPECT_EQ(stamp.position, Vector3::Zero());
  EXPECT_EQ(stamp.size, 8.0f);
  EXPECT_EQ(stamp.value, 0.0f);
  EXPECT_TRUE(stamp.flag);
  EXPECT_EQ(stamp.weight, 0.2f);
  // The surface's three stampSetup values are passed through in order, with a fixed 1 after them.
  EXPECT_EQ(stamp.further, (std::array<float, 4>{0.3f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(stamp.mode, 1);
  stamper->GetTransform().SetPosition({1.5f, 0, 0});
  Frames(5);
  ASSERT_EQ(surface->stamps.size(), 2u);
  EXPECT_EQ(surface->stamps[1].position, (Vector3{1.5f, 0, 0}));
  // The right arrow moves it along its own x at Speed: 6 frames are 1 unit, not yet beyond.
  Key(Key::RightArrow, true);
  Frames(7);
  Key(Key::RightArrow, false);
  Frames(1);
  EXPECT_EQ(surface->stamps.size(), 3u);
  // The second stamp was at x = 1.5, so a position past 2.5 confirms that the third came after
  // more than 1 unit of travel.
  EXPECT_GT(stamper->GetTransform().Position().x, 2.5f);
}

// F steps through the profiles and wraps from the last to the first. Each step must also update
// the surface's material, its height and the label.
TEST_F(SceneEffectProfileSwitcherTest, CyclesZeroOneTwoZeroRaisedOnlyForTheFirstTwo) {
  auto* surface = MakeSurface();
  auto* label = GameObject::Create("Label")->AddComponent<engine::ui::Text>();
  auto* switcher = GameObject::Create("Switcher")->AddComponent<SceneEffectProfileSwitcher>();
  for (const char* name : {"Sand", "Snow", "Ash"}) switcher->Profiles.emplace_back(engine::Material::Create(name));
  switcher->Surface = surface;
  switcher->Label = label;
  Frames(1);
  // The first reading is taken before any key, after the frame in which the switcher applies
  // profile 0. Three taps then give four readings, ending back at index 0.
  std::vector<std::int32_t> indices{switcher->Index};
  std::vector<float> heights{surface->GetTransform().Position().y};
  for (int i = 0; i < 3; ++i) {
    Tap(Key::F);
    indices.push_back(switcher->Index);
    heights.push_back(surface->GetTransform().Position().y);
  }
  EXPECT_EQ(indices, (std::vector<std::int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(heights, (std::vector<float>{25, 25, 0, 25}));
  EXPECT_EQ(label->GetText(), std::string(scene_script_names::kProfileLabelPrefix) + "Sand");
  EXPECT_EQ(surface->profile.Get(), switcher->Profiles[0].Get());
  // One refresh comes from the initial profile and one from each of the three taps, so a profile
  // change must refresh the surface exactly once.
  EXPECT_EQ(surface->refreshes, 4);
  Tap(Key::T);
  EXPECT_FALSE(surface->GetGameObject().ActiveSelf());
  // The second tap works although the surface is inactive, because the switcher sits on a separate
  // object that keeps updating.
  Tap(Key::T);
  EXPECT_TRUE(surface->GetGameObject().ActiveSelf());
}

// Each of the three components stamps once on the first frame, in creation order, so indices 0, 1
// and 2 are box, collider and object.
TEST_F(SceneEffectShapeStampsTest, BoxColliderAndObjectStampsPassTheirArguments) {
  auto* surface = MakeSurface();
  surface->stampSetup = {0.1f, 0.2f, 0.3f};
  auto* shape = GameObject::Create("Rock")->AddComponent<engine::Collider>();
  {
    auto* box = GameObject::Create("Box")->AddComponent<SceneEffectBoundsStamp>();
    box->Surface = surface;
    box->Box = engine::Bounds({1, 0, 2}, {4, 1, 4});
    auto* collider = GameObject::Create("Collider")->AddComponent<SceneEffectColliderStamp>();
    collider->Surface = surface;
    collider->Shape = shape;
    GameObject::Create("Object")->AddComponent<SceneEffectObjectStamp>()->Surface = surface;
  }
  Frames(1);
  using Kind = engine::BoardEffectSurface::ShapeKind;
  ASSERT_EQ(surface->shapeStamps.size(), 3u);
  EXPECT_EQ(surface->shapeStamps[0].kind, Kind::Box);
  EXPECT_EQ(surface->shapeStamps[0].box.center, (Vector3{1, 0, 2}));
  // Only the box stamp forwards the surface's stampSetup, here 0.1, 0.2, 0.3. The collider and
  // object stamps pass 2 and 1 after their zeros, whatever the setup holds.
  EXPECT_EQ(surface->shapeStamps[0].arguments, (std::vector<float>{0, 0, 0, 0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(surface->shapeStamps[0].mode, 1);
  EXPECT_EQ(surface->shapeStamps[1].kind, Kind::Collider);
  EXPECT_EQ(surface->shapeStamps[1].collider.Get(), shape);
  EXPECT_EQ(surface->shapeStamps[1].arguments, (std::vector<float>{0, 0, 0, 0, 0, 2.0f, 1.0f}));
  EXPECT_EQ(surface->shapeStamps[2].kind, Kind::Object);
  // This component is given no target, so it stamps the object it is attached to.
  EXPECT_EQ(surface->shapeStamps[2].object->Name(), "Object");
  EXPECT_EQ(surface->shapeStamps[2].arguments, (std::vector<float>{0, 0, 0, 2.0f, 1.0f}));
  EXPECT_EQ(surface->shapeStamps[2].mode, 1);
}

// Enabled is a static switch shared by the whole process. The two presses flip it off and on
// again, so the test leaves it as it found it.
TEST_F(SceneReflectionsToggleTest, SpaceFlipsTheFeatureSwitch) {
  GameObject::Create("Toggle")->AddComponent<SceneReflectionsToggle>();
  EXPECT_TRUE(ReflectionsRendererFeature::Enabled);
  Tap(Key::Space);
  EXPECT_FALSE(ReflectionsRendererFeature::Enabled);
  Key(Key::Space, true);
  Frames(5);  // held: only the frame it went down counts
  Key(Key::Space, false);
  Frames(1);
  EXPECT_TRUE(ReflectionsRendererFeature::Enabled);
}

TEST_F(SceneRenderTextureSetupTest, BakesOnlyAfterBlendChangesIntoOneRenderTexture) {
  auto* settings = GameObject::Create("Volume")->AddComponent<engine::PostFxSettings>();
  auto* object = GameObject::Create("Baker");
  // The object stays inactive while Source and Blend are set, so the component is first enabled
  // with both in place.
  object->SetActive(false);
  auto* setup = object->AddComponent<SceneRenderTextureSetup>();
  setup->Source = engine::Texture2D::Create("Base", 256, 16);
  setup->Blend = 0.5f;
  object->SetActive(true);
  Frames(3);
  EXPECT_TRUE(engine::Graphics::Blits().empty());  // no overlay or shader yet: it waits
  setup->Overlay = engine::Texture2D::Create("Overlay", 256, 16);
  setup->BakeShader = engine::Shader::Create("Hidden/LookupBlend");
  Frames(3);
  // Three frames pass but only one bake happens, because Blend did not change after the first.
  ASSERT_EQ(engine::Graphics::Blits().size(), 1u);
  engine::RenderTexture* texture = setup->renderTexture.Get();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 256);
  EXPECT_EQ(texture->Height(), 16);
  EXPECT_EQ(texture->Depth(), 0);
  EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Point);
  const auto& blit = engine::Graphics::Blits()[0];
  EXPECT_EQ(blit.source.Get(), setup->Source.Get());
  EXPECT_EQ(blit.destination.Get(), texture);
  EXPECT_EQ(blit.material->GetFloat(scene_script_names::kBakeBlendProperty), 0.5f);
  EXPECT_EQ(blit.material->GetTexture(engine::Material::PropertyToId(scene_script_names::kBakeOverlayProperty)),
            setup->Overlay.Get());
  // The settings were never assigned to the component, so it finds them in the scene itself and
  // points them at the baked texture.
  EXPECT_TRUE(settings->lut.overrideState && settings->lut.value);
  EXPECT_EQ(settings->lutIntensity.value, 1.0f);
  EXPECT_EQ(settings->lutTexture.value.Get(), texture);
  setup->Blend = 0.75f;
  Frames(2);
  ASSERT_EQ(engine::Graphics::Blits().size(), 2u);
  EXPECT_EQ(setup->renderTexture.Get(), texture);
  // The material of the first bake is still in use after the second, so a new blend value changes
  // a property instead of creating another material.
  EXPECT_EQ(setup->material.Get(), engine::Graphics::Blits()[0].material.Get());
  // Disabling releases the texture; enabling bakes again into the same one.
  object->SetActive(false);
  EXPECT_FALSE(texture->IsCreated());
  // A value of -1 matches no blend in use, so the next enable bakes again even though Blend is
  // still 0.75.
  EXPECT_EQ(setup->lastBakedBlend, -1.0f);
  object->SetActive(true);
  // No frame runs between enabling and this check, so the bake happens during the enable itself.
  EXPECT_EQ(engine::Graphics::Blits().size(), 3u);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(setup->renderTexture.Get(), texture);
}

// The taps build on one another, so their order matters: several checks depend on what an earlier
// key left behind. The label, settings and kit are found in the scene, and the label by its
// object's name.
TEST_F(ScenePostFxDemoKeysTest, KeysChangeTheirSettingsAndTheLabelFollowsTheMainSwitch) {
  auto* settings = GameObject::Create("Volume")->AddComponent<engine::PostFxSettings>();
  auto* kit = GameObject::Create("Kit")->AddComponent<engine::PostFxKit>();
  auto* label = GameObject::Create(scene_script_names::kPostFxStatusObject)->AddComponent<engine::ui::Text>();
  auto* lookup = engine::Texture2D::Create("Lookup", 1024, 32);
  GameObject::Create("Keys")->AddComponent<ScenePostFxDemoKeys>()->LookupTexture = lookup;
  GameObject::Create("Click")->AddComponent<ScenePostFxClickToggle>();
  Frames(1);
  EXPECT_EQ(label->GetText(), scene_script_names::kPostFxStatusOn);
  Tap(Key::T);
  EXPECT_TRUE(settings->disabled.overrideState && settings->disabled.value);
  EXPECT_EQ(label->GetText(), scene_script_names::kPostFxStatusOff);
  Click(true);
  Frames(1);
  Click(false);
  Frames(1);
  // T had switched the effects off, so this shows that a click brings them back as well as turning
  // on depth of field.
  EXPECT_FALSE(settings->disabled.value);
  EXPECT_TRUE(settings->depthOfField.value);
  EXPECT_EQ(label->GetText(), scene_script_names::kPostFxStatusOn);
  Tap(Key::J);
  Tap(Key::J);
  EXPECT_NEAR(settings->sharpen.value, 0.2f, 1e-6f);
  Tap(Key::B);
  ASSERT_EQ(kit->Blinks().size(), 1u);
  EXPECT_EQ(kit->Blinks()[0].intensity, 0.2f);
  EXPECT_EQ(kit->Blinks()[0].duration, 1.0f);
  Tap(Key::Digit2);
  EXPECT_EQ(settings->saturate.value, 0.5f);
  Tap(Key::Digit3);
  // Key 3 gives up the override instead of writing another saturation value, so this setting no
  // longer imposes the 0.5 from key 2.
  EXPECT_FALSE(settings->saturate.overrideState);
  Tap(Key::Digit4);
  EXPECT_TRUE(settings->outline.value && settings->vignetting.value && settings->frame.value);
  EXPECT_EQ(settings->frameColor.value.g, 1.0f);
  EXPECT_EQ(settings->vignettingOuterRing.value, 1.5f);
  Tap(Key::Digit5);
  EXPECT_FALSE(settings->outline.value);
  // Key 5 removes the outline only, and the vignette switched on by key 4 stays.
  EXPECT_TRUE(settings->vignetting.value);
  Tap(Key::Digit6);
  EXPECT_TRUE(settings->lut.value);
  EXPECT_EQ(settings->lutTexture.value.Get(), lookup);
  Tap(Key::Digit7);
  EXPECT_FALSE(settings->lut.value);
  // Unlike key 3, key 7 keeps the override and sets it to false, so the lookup is actively forced
  // off.
  EXPECT_TRUE(settings->lut.overrideState);
}

// The rows sample one height below, one inside and one above the neutral band. They fix the sign
// of the push in each zone but not the exact edges of the band.
TEST_F(SceneRigidbodyPusherTest, PushesForwardLowNothingBetweenBackHigh) {
  const struct {
    float height;
    float force;
  } rows[] = {{2.0f, 4.0f}, {5.0f, 0.0f}, {9.0f, -4.0f}};
  for (const auto& row : rows) {
    auto* object = GameObject::Create("Body");
    object->GetTransform().SetPosition({0, row.height, 0});
    auto* body = object->AddComponent<engine::Rigidbody>();
    object->AddComponent<SceneRigidbodyPusher>();
    Frames(3);
    if (row.force == 0.0f) {
      // Inside the band no force is added at all, which is stricter than adding a zero force.
      EXPECT_TRUE(body->AddedForces().empty()) << row.height;
      continue;
    }
    // One push a frame, 200 x the fixed step along z.
    ASSERT_EQ(body->AddedForces().size(), 3u) << row.height;
    // With a fixed step of 0.02 s the push is 200 x 0.02 = 4, positive along z when low and
    // negative when high.
    EXPECT_EQ(body->AddedForces()[0].force, (Vector3{0, 0, row.force})) << row.height;
  }
}

}  // namespace
}  // namespace gamecore
