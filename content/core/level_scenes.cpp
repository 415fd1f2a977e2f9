// Builders of the level, loading and results scenes, the health-bar prefab and the sequences.
#include "content/core/level_scenes.h"

#include <string>

#include "content/combat/creature_prefabs.h"
#include "content/hud/dialog_ui.h"
#include "content/hud/level_hud.h"
#include "content/hud/results_ui.h"
#include "content/menus/pause_menu_ui.h"
#include "content/presentation/presentation_content.h"
#include "content/presentation/reflections_content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_registry.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/prefab_holder.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/presentation/material_highlighter.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace content {
namespace {

using engine::GameObject;

// Registers builders for the level, loading and results scenes and the addressable paths of the
// scripted sequences. No scene object is created at registration: the stored lambdas do that when
// they are run for their scene. The level builder makes the camera and the sequence view before
// the interface root, which keeps references to both, and adds the session controller last. The
// health-bar prefab must be registered beforehand, since it is looked up during registration.
GameObject* Child(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

engine::ui::Text* TextChild(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Text>();
}

engine::ui::Image* ImageChild(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Image>();
}

// Fills the UiRoot's references while creating the parts they point to. The view must carry an
// AudioSource, because SequenceView is looked up on it and not added here.
void BuildUiRoot(GameObject* parent, GameObject* camera, GameObject* view) {
  GameObject* object = Child("UI Root", parent);
  auto* root = object->AddComponent<gamecore::UiRoot>();
  GameObject* pause = Child("Pause Menu", object);
  // Switched off before BuildPauseMenu runs, so the menu's contents are added to an inactive
  // object.
  pause->SetActive(false);
  BuildPauseMenu(pause);
  root->PauseMenuObject = pause;
  // The shade object stays active and just its Image is disabled, so showing it takes enabling the
  // component, not the object.
  root->ModalBehaviour = Child("Modal Shade", object)->AddComponent<engine::ui::Image>();
  root->ModalBehaviour->SetEnabled(false);
  GameObject* hint = Child("Gamepad Hint", object);
  hint->SetActive(false);
  root->GamepadHint = hint;
  root->CameraObject = camera;
  root->SequenceView = view->GetComponent<engine::AudioSource>();
  GameObject* overlay = Child("Sequence Overlay", object);
  overlay->SetActive(false);
  root->sequenceOverlay = overlay;
  auto* box = Child("Dialogue Box", overlay)->AddComponent<engine::ui::Image>();
  // Disabling the Image hides the box's picture alone; the heading and text below it are separate
  // objects, kept out of sight by the inactive overlay.
  box->SetEnabled(false);
  root->sequenceDialogueBox = box;
  root->sequenceHeadingText = TextChild("Heading", &box->GetGameObject());
  root->sequenceMainText = TextChild("Text", &box->GetGameObject());
  root->sequenceAnimator = overlay->AddComponent<engine::Animator>();
  root->sequenceHighlighter = overlay->AddComponent<gamecore::MaterialHighlighter>();
  root->sequenceAudio = overlay->AddComponent<engine::AudioSource>();
}

}  // namespace

void RegisterLevelScenes() {
  engine::Layers::SetLayerName(kHealthBarLayer, gamecore::core_names::kHealthBarLayer);
  engine::Layers::SetLayerName(kHealthBarLayerAlt, gamecore::core_names::kHealthBarLayerAlt);
  engine::Layers::SetLayerName(kTilePreviewLayer, gamecore::hud_names::kTilePreviewLayer);
  engine::Layers::SetLayerName(kPlacementSurfaceLayer, gamecore::kPlacementSurfaceLayer);
  // Looked up once here and copied into the level builder, so each run of the builder hands out
  // the same prefab reference.
  const engine::PrefabRef healthBar = engine::PrefabRegistry::Find(kCreatureHealthBarPrefab);
  engine::SceneRegistry::Register(gamecore::core_names::kLevelScene, [healthBar] {
    // The render pipeline with its reflections, the level's volume and board effect surface.
    EnsureRenderPipeline();
    BuildReflectionVolume(nullptr);
    BuildBoardEffectSurface(nullptr);
    // The ground, the camera rig and the sequence view's highlighted backdrop.
    GameObject* camera = BuildLevelCamera();
    GameObject* view = BuildSequenceView();
    GameObject* interface = Child("Interface", nullptr);
    BuildLevelHud(interface);
    // The rig is found by its child name, so renaming it in BuildLevelCamera without changing this
    // string would break the interface root's camera reference.
    BuildUiRoot(interface, camera->FindChild("Camera rig"), view);
    BuildNoticeFeed(interface);
    // The placement surface: the board's plane, alone on its layer, for the pointer's ray.
    GameObject* surface = Child("Placement Surface", nullptr);
    surface->SetLayer(kPlacementSurfaceLayer);
    auto* plane = surface->AddComponent<engine::Collider>();
    // The box is 2 high and centred at y = -1, so its top face lies at -1 + 2 / 2 = 0. It reaches
    // 10000 from the centre each way along x and z.
    plane->size = engine::Vector3(20000.0f, 2.0f, 20000.0f);
    plane->center = engine::Vector3(0.0f, -1.0f, 0.0f);
    GameObject* level = Child("Level", nullptr);
    level->AddComponent<gamecore::PrefabHolder>()->healthBarPrefab = healthBar;
    level->AddComponent<gamecore::EventSequencePlayer>();
    // Added after the holder and the sequence player, so both are already on the object when the
    // controller arrives.
    level->AddComponent<gamecore::SessionController>();
  });
  engine::SceneRegistry::Register(gamecore::core_names::kLoadingScene, [] {
    GameObject* object = Child("Loading", nullptr);
    auto* bar = object->AddComponent<gamecore::StepProgressBar>();
    bar->FillImage = ImageChild("Fill", object);
  });
  engine::SceneRegistry::Register(gamecore::core_names::kResultsScene, [] { BuildResultsScreen(Child("Results", nullptr)); });
  for (const char* key : gamecore::core_names::kTutorialSequenceKeys) {
    // The key doubles as the file name: a key "a" would map to "sequences/a.json".
    engine::Addressables::Register(key, std::string("sequences/") + key + ".json");
  }
  engine::Addressables::Register(gamecore::core_names::kTutorial4FeatureSequenceKey,
                                 std::string("sequences/") + gamecore::core_names::kTutorial4FeatureSequenceKey +
                                     ".json");
}

}  // namespace content
