// GameHud: the scene instance.
#include "gamecore/hud/game_hud.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

GameHud* GameHud::Instance() { return engine::SceneInstance<GameHud>::Get(); }
void GameHud::Awake() { engine::SceneInstance<GameHud>::Claim(this); }
void GameHud::OnDestroy() { engine::SceneInstance<GameHud>::Release(this); }
void GameHud::Reset() { engine::SceneInstance<GameHud>::Reset(); }

}  // namespace gamecore
