// MenuActions: the overlay scene's component: opening the game's web page and closing the
// overlay (once). Others test IsAvailable to know whether the overlay is up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class MenuActions : public engine::Component {
 public:
  // What the gamepad-selection keeper selects while the overlay is up.
  engine::Ref<engine::ui::Selectable> defaultSelection;
  // Set by the first close; later closes do nothing.
  bool closing = false;

  static MenuActions* Instance() { return engine::SceneInstance<MenuActions>::Get(); }
  // An instance whose object still exists.
  static bool IsAvailable() { return Instance() != nullptr; }

  // Starts the overlay scene's unload, the first time only.
  void CloseOnce();
  // The game's page in the Steam overlay when Steam is ready, else in the browser.
  void OpenGamePage();

  static void Reset() { engine::SceneInstance<MenuActions>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<MenuActions>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<MenuActions>::Release(this); }
};

}  // namespace gamecore
