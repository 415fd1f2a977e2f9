// MenuActions: the overlay's two actions.
#include "gamecore/hud/menu_actions.h"

#include "engine/core/scene_manager.h"
#include "gamecore/hud/dialog_names.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"

namespace gamecore {

// Closes the overlay scene and opens the game's page. The closing flag is set before the unload
// starts, because the unload is asynchronous and a second click can arrive while this component
// still exists.
void MenuActions::CloseOnce() {
  if (closing) return;
  closing = true;
  engine::SceneManager::UnloadSceneAsync(dialog_names::kOverlayScene);
}

void MenuActions::OpenGamePage() {
  SteamPlatform* steam = SteamPlatform::Instance();
  if (steam != nullptr && steam->IsInitialised()) {
    steam->OpenOverlayWebPage();
    return;
  }
  PlatformServices::OpenUrl(dialog_names::kGamePageUrl);
}

}  // namespace gamecore
