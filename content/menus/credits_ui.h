// The credits scene and the quit scene.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/menus/credits_screen.h"

namespace content {

// The credits screen with its list, scrollbar and entry prefabs under parent.
gamecore::CreditsScreen* BuildCreditsScreen(engine::GameObject* parent);
void RegisterCreditsAndQuitScenes();

}  // namespace content
