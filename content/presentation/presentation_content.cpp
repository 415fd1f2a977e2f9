// The presentation content.
#include "content/presentation/presentation_content.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/timeline/playable_director.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/cutscene_camera.h"
#include "gamecore/presentation/free_fly_camera.h"
#include "gamecore/presentation/layer_setup.h"
#include "gamecore/presentation/music_fader.h"
#include "gamecore/presentation/sfx_pool.h"

namespace content {

void RegisterPresentationContent() {
  engine::Layers::SetLayerName(kGroundLayer, gamecore::LayerSetup::kGroundLayerName);
  engine::PrefabRegistry::Register(kPositionalSoundPrefab, [] {
    auto* object = engine::GameObject::Create("Positional sound");
    object->AddComponent<engine::AudioSource>()->spatial = true;
    return object;
  });
  engine::PrefabRegistry::Register(kFlatSoundPrefab, [] {
    auto* object = engine::GameObject::Create("Sound");
    object->AddComponent<engine::AudioSource>();
    return object;
  });
}

engine::GameObject* BuildSoundServices() {
  auto* root = engine::GameObject::Create("Sound services");
  auto* pool = engine::GameObject::Create("Sfx pool", root)->AddComponent<gamecore::SfxPool>();
  pool->PositionalPrefab = engine::PrefabRegistry::Find(kPositionalSoundPrefab);
  pool->FlatPrefab = engine::PrefabRegistry::Find(kFlatSoundPrefab);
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
  box->size = engine::Vector3(20000.0f, 2.0f, 20000.0f);
  box->center = engine::Vector3(0.0f, -1.0f, 0.0f);
  auto* rigObject = engine::GameObject::Create("Camera rig", root);
  rigObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = rigObject->AddComponent<engine::Camera>();
  rigObject->AddComponent<engine::PlayableDirector>()->SetEnabled(false);
  rigObject->AddComponent<engine::CameraBrain>()->SetEnabled(false);
  auto* rig = rigObject->AddComponent<gamecore::CameraRig>();
  rig->Rig = rigObject;
  rig->Camera = camera;
  if (engine::Application::IsDevelopmentBuild()) {
    auto* tools = engine::GameObject::Create("Developer cameras", root);
    auto* cutscene = tools->AddComponent<gamecore::CutsceneCamera>();
    cutscene->Timelines = {engine::PlayableAsset::Create("Board flyover"), engine::PlayableAsset::Create("Close-up")};
    tools->AddComponent<gamecore::FreeFlyCamera>();
  }
  return root;
}

}  // namespace content
