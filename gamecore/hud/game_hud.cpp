// GameHud: the scene instance, the popup close and the redraw counter.
#include "gamecore/hud/game_hud.h"

#include "engine/core/scene_instance.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

GameHud* GameHud::Instance() { return engine::SceneInstance<GameHud>::Get(); }
void GameHud::Awake() { engine::SceneInstance<GameHud>::Claim(this); }
void GameHud::OnDestroy() { engine::SceneInstance<GameHud>::Release(this); }
void GameHud::Reset() { engine::SceneInstance<GameHud>::Reset(); }

void GameHud::CloseCurrentPopup() {
  if (InfoPopup* popup = InfoPopup::Current()) {
    popup->GetGameObject().SetActive(false);
    InfoPopup::ClearCurrent();
  }
}

void GameHud::RefreshRedrawCounter() {
  GameHud* hud = Instance();
  LevelStore* store = LevelStore::Instance();
  if (hud == nullptr || store == nullptr || store->GetCurrent() == nullptr || !hud->redrawCounter) return;
  hud->redrawCounter->SetText(IntStringCache::ToText(store->GetCurrent()->redraws));
}

}  // namespace gamecore
