// Builder of the showcase scene.
#include "content/presentation/showcase_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/post_fx_kit.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "gamecore/presentation/components/canvas_camera_assigner.h"
#include "gamecore/presentation/components/scene_animator_bool_setter.h"
#include "gamecore/presentation/components/scene_animator_toggles.h"
#include "gamecore/presentation/components/scene_axis_rotator.h"
#include "gamecore/presentation/components/scene_behaviour_enabler.h"
#include "gamecore/presentation/components/scene_character_walker.h"
#include "gamecore/presentation/components/scene_column_spawner.h"
#include "gamecore/presentation/components/scene_directional_mover.h"
#include "gamecore/presentation/components/scene_effect_bounds_stamp.h"
#include "gamecore/presentation/components/scene_effect_collider_stamp.h"
#include "gamecore/presentation/components/scene_effect_object_stamp.h"
#include "gamecore/presentation/components/scene_effect_profile_switcher.h"
#include "gamecore/presentation/components/scene_effect_stamper.h"
#include "gamecore/presentation/components/scene_first_person_controller.h"
#include "gamecore/presentation/components/scene_post_fx_click_toggle.h"
#include "gamecore/presentation/components/scene_post_fx_demo_keys.h"
#include "gamecore/presentation/components/scene_primitive_spawner.h"
#include "gamecore/presentation/components/scene_reflections_toggle.h"
#include "gamecore/presentation/components/scene_render_texture_setup.h"
#include "gamecore/presentation/components/scene_rigidbody_pusher.h"
#include "gamecore/presentation/components/scene_rotation_swing.h"
#include "gamecore/presentation/components/scene_scale_ramp.h"
#include "gamecore/presentation/components/scene_script_names.h"
#include "gamecore/presentation/components/scene_sine_bobber.h"
#include "gamecore/presentation/components/scene_slow_spinner.h"
#include "gamecore/presentation/components/scene_timed_toggler.h"
#include "gamecore/presentation/components/scene_yaw_spinner.h"
#include "gamecore/presentation/components/tw_alpha_pulse.h"
#include "gamecore/presentation/components/tw_camera_facing.h"
#include "gamecore/presentation/components/tw_constant_mover.h"
#include "gamecore/presentation/components/tw_detached_follower.h"
#include "gamecore/presentation/components/tw_game_time_deactivator.h"
#include "gamecore/presentation/components/tw_goal_slot_marker.h"
#include "gamecore/presentation/components/tw_orbiter.h"
#include "gamecore/presentation/components/tw_oscillating_mover.h"
#include "gamecore/presentation/components/tw_random_group_activator.h"
#include "gamecore/presentation/components/tw_random_interval_activator.h"
#include "gamecore/presentation/components/tw_scale_grower.h"
#include "gamecore/presentation/components/tw_spinner.h"
#include "gamecore/presentation/components/tw_tile_visual_marker.h"
#include "gamecore/presentation/components/tw_timed_deactivator.h"
#include "gamecore/presentation/components/tw_uniform_grower.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace gamecore;

// Builds a demonstration scene from many small objects, each carrying one or a few components with
// a handful of fields set. RegisterShowcaseScene only stores a builder with the scene registry;
// when that builder runs, it calls the stage function first, which fills in the camera, canvas and
// effect surface pointers. The motion and effect functions then hang interface elements on the
// canvas and hand the surface to the stamping components, so they depend on the stage being there.
// The activation and script functions take nothing from it. Objects that must work together are
// linked by pointers set here, through this positioning helper's return value.
GameObject* At(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->GetTransform().SetPosition(position);
  return object;
}

// The three parameters are references to the caller's pointers and serve as results: each is
// assigned here, whatever it held before.
void BuildStage(engine::Camera*& camera, engine::ui::Canvas*& canvas, engine::BoardEffectSurface*& surface) {
  GameObject* cameraObject = At("Main Camera", {0, 10, -20});
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  camera = cameraObject->AddComponent<engine::Camera>();
  // A height of 2 centred on y -1 puts the top face at y 0, the height many of the props are
  // placed at. Changing one of the two numbers without the other would raise or sink the floor
  // beneath them.
  auto* ground = At("Ground", {0, -1, 0})->AddComponent<engine::Collider>();
  ground->size = {400, 2, 400};
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  auto* assigner = canvasObject->AddComponent<CanvasCameraAssigner>();
  // The assigner gets both ends of the link explicitly, which is why the camera has to be created
  // before the canvas is set up.
  assigner->Canvas = canvas;
  assigner->Camera = camera;
  surface = At("Board Effect Surface", {0, 0, 0})->AddComponent<engine::BoardEffectSurface>();
  GameObject* volume = GameObject::Create("Post FX Volume");
  volume->AddComponent<engine::PostFxSettings>();
  volume->AddComponent<engine::PostFxKit>();
}

// Needs the canvas from BuildStage and dereferences it at once, so it must not be null. Fields
// that are not set here keep the defaults of their component.
void BuildMotion(engine::ui::Canvas* canvas) {
  auto* blink = GameObject::Create("Blink", &canvas->GetGameObject())->AddComponent<engine::ui::Image>();
  // The pulse sits on the same object as the image it targets, so the object is reached back
  // through the component just added.
  blink->GetGameObject().AddComponent<TWAlphaPulse>()->Target = blink;

  auto* swing = At("Swinging Lamp", {-8, 2, 0})->AddComponent<TWOscillatingMover>();
  swing->Step = {0, 1, 0};
  swing->Duration = 1.0f;
  swing->Upper = 2.0f;
  swing->Lower = 0.0f;

  At("Growing Stone", {-6, 0, 4})->AddComponent<TWScaleGrower>();
  At("Sprouting Stone", {-4, 0, 4})->AddComponent<TWUniformGrower>();

  // The starting position counts along with Center: from the origin, the vertical axis through {0,
  // 6, 10} is 10 units away and the centre itself lies 6 units higher.
  auto* orbiter = At("Moon", {0, 0, 0})->AddComponent<TWOrbiter>();
  orbiter->Center = {0, 6, 10};
  orbiter->Axis = {0, 1, 0};

  auto* drifter = At("Cloud", {0, 15, 30})->AddComponent<TWConstantMover>();
  drifter->Direction = {1, 0, 0};
  drifter->Speed = 0.5f;

  auto* mill = At("Windmill", {8, 3, 8})->AddComponent<TWSpinner>();
  mill->Axis = {0, 0, 1};
  mill->Period = 4.0f;

  At("Sign", {4, 2, 2})->AddComponent<TWCameraFacing>();

  // The cart is kept in a variable because the shadow is created as its child, at the same
  // coordinates. Only the direction of its mover is set, whereas the cloud above also sets a
  // speed.
  GameObject* cart = At("Cart", {6, 0, -4});
  cart->AddComponent<TWConstantMover>()->Direction = {0, 0, 1};
  At("Cart Shadow", {6, 0, -4}, cart)->AddComponent<TWDetachedFollower>();
}

// Sets up the objects that components switch on or off. It takes no stage pointers, so its place
// after BuildStage is not a requirement.
void BuildActivation() {
  At("Spark", {2, 1, 6})->AddComponent<TWTimedDeactivator>();
  At("Ember", {3, 1, 6})->AddComponent<TWGameTimeDeactivator>()->Duration = 8.0f;

  GameObject* decor = At("Decoration", {-10, 0, 10});
  auto* groups = decor->AddComponent<TWRandomGroupActivator>();
  // Makes three groups of two objects, all children of the decoration. For g = 1 both are named
  // "Decor 1" and stand at x -10 and -9 with z 11. Names therefore repeat within a group, and the
  // group's object list is what tells its members apart.
  for (int g = 0; g < 3; ++g) {
    ObjectGroup group;
    for (int i = 0; i < 2; ++i) group.Objects.emplace_back(At("Decor " + std::to_string(g), {-10.0f + i, 0, 10.0f + g}, decor));
    // The group is copied into the list, so it has to be filled before this line; objects added to
    // the local one afterwards would not reach the component.
    groups->Groups.push_back(group);
  }

  GameObject* bird = At("Bird", {0, 8, 12});
  bird->AddComponent<TWTimedDeactivator>()->Duration = 2.0f;
  // The activator lives on an object of its own and not on the bird or a child of it, so switching
  // the bird off leaves the activator's object active. The bird's own deactivator has a duration
  // of 2, against delays here between 1 and 3.
  auto* sky = At("Sky", {0, 8, 12})->AddComponent<TWRandomIntervalActivator>();
  sky->Target = bird;
  sky->MinDelay = 1.0f;
  sky->MaxDelay = 3.0f;

  GameObject* tile = At("Marked Tile", {12, 0, 0});
  At("Feature Visual", {12, 0, 0}, tile)->AddComponent<TWTileVisualMarker>();
  // Created under the same tile as the feature visual, which makes the two siblings. It is
  // switched off last, once its marker has been added, so the scene starts with it inactive.
  GameObject* goal = At("Goal Effect", {12, 1, 0}, tile);
  goal->AddComponent<TWGoalSlotMarker>();
  goal->SetActive(false);
}

// Places the scene scripts, again without any stage pointers. Where a script acts on another
// object, the target is created first and its pointer stored in the script.
void BuildScripts() {
  At("Turntable", {-12, 0, -6})->AddComponent<SceneYawSpinner>();
  auto* ramp = At("Balloon", {-12, 4, -6})->AddComponent<SceneScaleRamp>();
  ramp->Growth = 0.001f;
  At("Runner", {-14, 0, -10})->AddComponent<SceneDirectionalMover>()->SideSpeed = 0.5f;
  At("Gear", {-10, 1, -8})->AddComponent<SceneAxisRotator>();
  At("Fan", {-9, 1, -8})->AddComponent<SceneFastAxisRotator>();
  At("Carousel", {-8, 0, -8})->AddComponent<SceneSlowSpinner>();

  // Three objects share this setup: the dancer owns the animator, which starts disabled, while the
  // cue and the start object each hold the dancer as their target. Their order of creation matters
  // only in that the dancer must exist before it can be assigned.
  GameObject* dancer = At("Dancer", {-6, 0, -8});
  auto* animator = dancer->AddComponent<engine::Animator>();
  animator->SetEnabled(false);
  dancer->AddComponent<SceneAnimatorToggles>()->FlagA = true;
  auto* setter = At("Dancer Cue", {-6, 0, -8})->AddComponent<SceneAnimatorBoolSetter>();
  setter->Target = dancer;
  setter->ParameterName = "Dance";
  setter->Value = true;
  At("Dancer Start", {-6, 0, -8})->AddComponent<SceneBehaviourEnabler>()->Target = dancer;

  GameObject* beacon = At("Beacon", {-4, 3, -8});
  // The switch is a separate object at the beacon's position, not its child, so turning the beacon
  // off does not take the switch with it.
  auto* toggler = At("Beacon Switch", {-4, 3, -8})->AddComponent<SceneTimedToggler>();
  toggler->Target = beacon;
  toggler->Remaining = 2;

  At("Buoy", {-2, 0, -8})->AddComponent<SceneSineBobber>();
  At("Spawner", {0, 12, -8})->AddComponent<ScenePrimitiveSpawner>()->Count = 3;
  At("Column", {4, 0, -8})->AddComponent<SceneColumnSpawner>()->Count = 2;
  At("Gate", {6, 0, -8})->AddComponent<SceneRotationSwing>()->TargetAngles = {0, 90, 0};
}

// Passes one effect surface to five components: the brush, the box, rock and statue stamps, and
// the profile switcher. They all work on the same surface, so a change made through one concerns
// the others too. The canvas is dereferenced for the text labels and must not be null.
void BuildControllersAndEffects(engine::BoardEffectSurface* surface, engine::ui::Canvas* canvas) {
  At("Player", {0, 0.5f, -16})->AddComponent<SceneFirstPersonController>();
  At("Walker", {3, 0.5f, -16})->AddComponent<SceneCharacterWalker>();

  auto* stamper = At("Brush", {0, 0, 0})->AddComponent<SceneEffectStamper>();
  stamper->Surface = surface;
  auto* box = At("Box Stamp", {0, 0, 0})->AddComponent<SceneEffectBoundsStamp>();
  box->Surface = surface;
  // The box brings its own coordinates, {5, 0, 5}, while its object stays at the origin; moving
  // the object in this list does not alter these numbers.
  box->Box = engine::Bounds({5, 0, 5}, {4, 1, 4});
  GameObject* rock = At("Rock", {-5, 0, 5});
  // The collider is added before the stamp because the stamp is given a pointer to it as its
  // shape.
  auto* rockShape = rock->AddComponent<engine::Collider>();
  auto* colliderStamp = rock->AddComponent<SceneEffectColliderStamp>();
  colliderStamp->Surface = surface;
  colliderStamp->Shape = rockShape;
  GameObject* statue = At("Statue", {0, 0, 8});
  statue->AddComponent<engine::Renderer>()->materials = {"Statue"};
  statue->AddComponent<SceneEffectObjectStamp>()->Surface = surface;

  // The label is created ahead of the switcher, which keeps a pointer to it, and goes under the
  // canvas since it is an interface text.
  auto* label = GameObject::Create("Profile Label", &canvas->GetGameObject())->AddComponent<engine::ui::Text>();
  auto* switcher = GameObject::Create("Profile Switcher")->AddComponent<SceneEffectProfileSwitcher>();
  // The order of the names is the order of the profile list: Meadow at 0, Frost at 1, Ash at 2.
  for (const char* name : {"Meadow", "Frost", "Ash"}) switcher->Profiles.emplace_back(engine::Material::Create(name));
  switcher->Surface = surface;
  switcher->Label = label;

  GameObject::Create("Reflections Key")->AddComponent<SceneReflectionsToggle>();
  // No component here receives a pointer to this text. Its name comes from the shared script
  // names, so keep the constant rather than typing a literal that could drift from it.
  GameObject::Create(scene_script_names::kPostFxStatusObject, &canvas->GetGameObject())
      ->AddComponent<engine::ui::Text>();
  GameObject::Create("Post FX Keys")->AddComponent<ScenePostFxDemoKeys>()->LookupTexture =
      engine::Texture2D::Create("Lookup Warm", 1024, 32);
  GameObject::Create("Post FX Click")->AddComponent<ScenePostFxClickToggle>();
  auto* bake = GameObject::Create("Lookup Bake")->AddComponent<SceneRenderTextureSetup>();
  // Source and overlay are created with the same size, 1024 by 32; keep them equal when changing
  // either.
  bake->Source = engine::Texture2D::Create("Lookup Neutral", 1024, 32);
  bake->Overlay = engine::Texture2D::Create("Lookup Night", 1024, 32);
  bake->BakeShader = engine::Shader::Create("Hidden/LookupBlend");
  bake->Blend = 0.5f;

  GameObject* crate = At("Crate", {0, 5, 20});
  crate->AddComponent<engine::Rigidbody>();
  crate->AddComponent<SceneRigidbodyPusher>();
}

}  // namespace

// Stores the builder without running it. The pointers are locals of the lambda, so each run starts
// from null and links only the objects it has made itself.
void RegisterShowcaseScene() {
  engine::SceneRegistry::Register(kShowcaseScene, [] {
    engine::Camera* camera = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::BoardEffectSurface* surface = nullptr;
    // Has to come first: the calls that follow with canvas and surface would otherwise pass null
    // pointers.
    BuildStage(camera, canvas, surface);
    BuildMotion(canvas);
    BuildActivation();
    BuildScripts();
    BuildControllersAndEffects(surface, canvas);
  });
}

}  // namespace content
