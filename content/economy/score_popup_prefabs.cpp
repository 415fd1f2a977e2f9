// The score ledger's popup prefabs.
#include "content/economy/score_popup_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"

namespace content {
namespace {

// How long a popup and its flashes stay before going back to the pool.
constexpr float kPopupSeconds = 1.2f;
constexpr float kFlashSeconds = 0.5f;

engine::GameObject* PointsPopup() {
  engine::GameObject* root = engine::GameObject::Create("PointsPopup");
  root->AddComponent<gamecore::DelayedPoolReturn>()->delay = kPopupSeconds;
  // Both texts hang under the root, so the single delay on the root returns them together.
  for (const char* name : {"Text", "Shadow"}) {
    engine::GameObject::Create(name, root)->AddComponent<engine::ui::Text>();
  }
  return root;
}

engine::GameObject* Flash(const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  // The name serves as object name and material name alike, so "PopupFlash" is drawn with the
  // material "PopupFlash".
  root->AddComponent<engine::Renderer>()->materials = {name};
  root->AddComponent<gamecore::DelayedPoolReturn>()->delay = kFlashSeconds;
  return root;
}

}  // namespace

void RegisterScorePopupPrefabs() {
  engine::PrefabRegistry::Register(kPointsPopupPrefab, [] { return PointsPopup(); }, false);
  engine::PrefabRegistry::Register(kPopupFlashPrefab, [] { return Flash("PopupFlash"); }, false);
  engine::PrefabRegistry::Register(kBigGainFlashPrefab, [] { return Flash("BigGainFlash"); }, false);
}

void AssignScorePopupPrefabs(gamecore::AssetRegistry& registry) {
  registry.PointsPopupPrefab = engine::PrefabRegistry::Find(kPointsPopupPrefab);
  registry.PopupFlashPrefab = engine::PrefabRegistry::Find(kPopupFlashPrefab);
  registry.BigGainFlashPrefab = engine::PrefabRegistry::Find(kBigGainFlashPrefab);
}

}  // namespace content
