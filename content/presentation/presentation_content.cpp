// The presentation content.
#include "content/presentation/presentation_content.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/timeline/playable_director.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/cutscene_camera.h"
#include "gamecore/presentation/free_fly_camera.h"
#include "gamecore/presentation/layer_setup.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/presentation/material_fader.h"
#include "gamecore/presentation/material_highlighter.h"
#include "gamecore/presentation/material_instancing.h"
#include "gamecore/presentation/music_fader.h"
#include "gamecore/presentation/sfx_pool.h"
#include "gamecore/presentation/timed_fade_out.h"

namespace content {

// Call this before BuildSoundServices, which looks up two of these prefabs by name. Each lambda
// builds a template when it is run; nothing is created at registration.
void RegisterPresentationContent() {
  // Ties the layer number to the name that LayerSetup knows. BuildLevelCamera puts the ground on
  // the same number, so number and name have to stay in step.
  engine::Layers::SetLayerName(kGroundLayer, gamecore::LayerSetup::kGroundLayerName);
  engine::PrefabRegistry::Register(kPositionalSoundPrefab, [] {
    auto* object = engine::GameObject::Create("Positional sound");
    // The spatial flag is the one setting in which this prefab differs from the flat sound below.
    object->AddComponent<engine::AudioSource>()->spatial = true;
    return object;
  });
  engine::PrefabRegistry::Register(kFlatSoundPrefab, [] {
    auto* object = engine::GameObject::Create("Sound");
    object->AddComponent<engine::AudioSource>();
    return object;
  });
  engine::PrefabRegistry::Register(kRingDecorationPrefab, [] {
    auto* object = engine::GameObject::Create("Ring decoration");
    // Switched off before the components go on, so they do not wake with their fields unset. The
    // template is returned still inactive, so a copy has to be activated before it shows.
    object->SetActive(false);
    object->AddComponent<engine::Renderer>()->SetSharedMaterials(
        {engine::Ref<engine::Material>(engine::Material::Create("Ring decoration", "Dissolve"))});
    object->AddComponent<gamecore::MaterialFader>()->duration = 1.0f;
    object->AddComponent<gamecore::TimedFadeOut>();
    object->AddComponent<gamecore::DelayedPoolReturn>()->delay = 0.0f;
    return object;
  });
}

engine::GameObject* BuildSoundServices() {
  auto* root = engine::GameObject::Create("Sound services");
  auto* pool = engine::GameObject::Create("Sfx pool", root)->AddComponent<gamecore::SfxPool>();
  // Both lookups happen once, here, and the pool keeps the results.
  pool->PositionalPrefab = engine::PrefabRegistry::Find(kPositionalSoundPrefab);
  pool->FlatPrefab = engine::PrefabRegistry::Find(kFlatSoundPrefab);
  // Two identical players, each with its own source and fader, so two tracks can sound at once
  // with separate volumes.
  for (const char* name : {"Music A", "Music B"}) {
    auto* music = engine::GameObject::Create(name, root);
    music->AddComponent<engine::AudioSource>();
    music->AddComponent<gamecore::MusicFader>();
  }
  return root;
}

engine::GameObject* BuildLevelCamera() {
  auto* root = engine::GameObject::Create("Level camera");
  engine::GameObject::Create("Layer setup", root)->AddComponent<gamecore::LayerSetup>();
  auto* ground = engine::GameObject::Create("Ground", root);
  ground->SetLayer(kGroundLayer);
  auto* box = ground->AddComponent<engine::Collider>();
  // With the centre at y = -1 and a height of 2, the box reaches from y = -2 to y = 0, so its top
  // face is the plane y = 0. Sideways it reaches 10000 units each way. Change height and centre
  // together, or the ground level moves.
  box->size = engine::Vector3(20000.0f, 2.0f, 20000.0f);
  box->center = engine::Vector3(0.0f, -1.0f, 0.0f);
  auto* rigObject = engine::GameObject::Create("Camera rig", root);
  // The tag is what makes a search for the main camera find this one.
  rigObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = rigObject->AddComponent<engine::Camera>();
  // The director and the brain are present but disabled from the start, so neither moves the
  // camera until something enables it.
  rigObject->AddComponent<engine::PlayableDirector>()->SetEnabled(false);
  rigObject->AddComponent<engine::CameraBrain>()->SetEnabled(false);
  auto* rig = rigObject->AddComponent<gamecore::CameraRig>();
  rig->Rig = rigObject;
  rig->Camera = camera;
  // In other builds this object does not exist, so code outside must not count on finding either
  // developer camera.
  if (engine::Application::IsDevelopmentBuild()) {
    auto* tools = engine::GameObject::Create("Developer cameras", root);
    auto* cutscene = tools->AddComponent<gamecore::CutsceneCamera>();
    cutscene->Timelines = {engine::PlayableAsset::Create("Board flyover"), engine::PlayableAsset::Create("Close-up")};
    tools->AddComponent<gamecore::FreeFlyCamera>();
  }
  return root;
}

// Wires a chain across two objects: the voice on the view feeds the instancing on the backdrop,
// and the highlighter on the view works through that instancing. The links are set by hand because
// the parts do not share one object.
engine::GameObject* BuildSequenceView() {
  auto* view = engine::GameObject::Create("Sequence view");
  auto* voice = view->AddComponent<engine::AudioSource>();
  auto* backdrop = engine::GameObject::Create("Backdrop", view);
  auto* renderer = backdrop->AddComponent<engine::Renderer>();
  engine::Material* material = engine::Material::Create("Sequence backdrop", "Presentation/Highlight");
  // The property id comes from the highlighter, so this white start value lands in the same
  // property that the looks change later.
  material->SetColor(gamecore::MaterialHighlighter::ColorPropertyId(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  renderer->SetMaterial(material);
  auto* instancing = backdrop->AddComponent<gamecore::MaterialInstancing>();
  instancing->TargetRenderer = renderer;
  instancing->AudioInput = voice;
  auto* highlighter = view->AddComponent<gamecore::MaterialHighlighter>();
  highlighter->InstanceSource = instancing;
  // Look A draws the eye to the backdrop; look B dims it.
  highlighter->ColorA = engine::Color(1.0f, 0.85f, 0.4f, 1.0f);
  highlighter->FloatA = 1.0f;
  highlighter->ColorB = engine::Color(0.35f, 0.35f, 0.4f, 1.0f);
  highlighter->FloatB = 0.0f;
  // Every slot filled here gets its own 64 x 64 texture, so drawing into one look's texture does
  // not alter the other's. Look A uses slots 0 and 1, look B slots 0 and 2.
  highlighter->TextureA0 = engine::RenderTexture::Create(64, 64, 0, 0);
  highlighter->TextureA1 = engine::RenderTexture::Create(64, 64, 0, 0);
  highlighter->TextureB0 = engine::RenderTexture::Create(64, 64, 0, 0);
  highlighter->TextureB2 = engine::RenderTexture::Create(64, 64, 0, 0);
  return view;
}

}  // namespace content
