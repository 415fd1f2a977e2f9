// GameHud: the scene instance, the popup close and the redraw counter.
#include "gamecore/hud/game_hud.h"

#include "engine/core/scene_instance.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {

GameHud* GameHud::Instance() { return engine::SceneInstance<GameHud>::Get(); }
void GameHud::Awake() { engine::SceneInstance<GameHud>::Claim(this); }
void GameHud::OnDestroy() { engine::SceneInstance<GameHud>::Release(this); }
void GameHud::RefreshRedrawCounter() {
  GameHud* hud = Instance();
  if (hud == nullptr) return;
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (engine::ui::Text* text = hud->redrawCounterText.Get()) {
    text->SetText(IntStringCache::ToText(record != nullptr ? record->redraws : 0));
  }
  if (engine::GameObject* counter = hud->redrawCounter.Get()) {
    counter->SetActive(PlacementController::IsRedrawAllowedInLevel());
  }
}

void GameHud::Reset() { engine::SceneInstance<GameHud>::Reset(); }

void GameHud::CloseCurrentPopup() {
  if (InfoPopup* popup = InfoPopup::Current()) {
    popup->GetGameObject().SetActive(false);
    InfoPopup::ClearCurrent();
  }
}

}  // namespace gamecore
