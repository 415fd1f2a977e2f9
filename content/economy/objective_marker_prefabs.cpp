// The economy's pooled markers and the objectives' help media.
#include "content/economy/objective_marker_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"
#include "engine/video/video_clip.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/hud/how_to_play_book.h"

namespace content {
namespace {

// A level-up marker rises over its tile and goes back to the pool after this long.
constexpr float kLevelUpMarkerSeconds = 1.5f;
// The length of the objectives' help clips.
constexpr double kClipSeconds = 8.0;

// The help pages whose clip or picture the guided and event objectives show.
constexpr int kClipPages[] = {3, 6, 8, 11, 15, 22};
constexpr int kPicturePages[] = {3, 4, 27};

engine::GameObject* Marker(const std::string& name, float delay) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<engine::Renderer>()->materials = {name};
  root->AddComponent<gamecore::DelayedPoolReturn>()->delay = delay;
  return root;
}

}  // namespace

void RegisterObjectiveMarkerPrefabs() {
  engine::PrefabRegistry::Register(kObjectiveMarkerPrefab, [] { return Marker("ObjectiveMarker", 0.0f); }, false);
  engine::PrefabRegistry::Register(kLevelUpMarkerPrefab, [] { return Marker("LevelUpMarker", kLevelUpMarkerSeconds); }, false);
  engine::PrefabRegistry::Register(kMemberLevelUpMarkerPrefab,
                                   [] { return Marker("MemberLevelUpMarker", kLevelUpMarkerSeconds); }, false);
}

void AssignObjectiveMarkerPrefabs(gamecore::AssetRegistry& registry) {
  registry.ObjectiveMarkerPrefab = engine::PrefabRegistry::Find(kObjectiveMarkerPrefab);
  registry.LevelUpMarkerPrefab = engine::PrefabRegistry::Find(kLevelUpMarkerPrefab);
  registry.MemberLevelUpMarkerPrefab = engine::PrefabRegistry::Find(kMemberLevelUpMarkerPrefab);
}

void AssignObjectiveHelpMedia(gamecore::HowToPlayBook& book) {
  for (const int page : kClipPages) {
    book.objectiveVideos.emplace(page, engine::VideoClip::Create("help/objective-clip" + std::to_string(page), kClipSeconds));
  }
  for (const int page : kPicturePages) {
    book.objectiveImages.emplace(page, engine::ui::Sprite::Create("help/objective-picture" + std::to_string(page)));
  }
}

}  // namespace content
