// FrontEndMenu: the title menu. A small stand-in until the menus are built: its instance, the
// account panel's object and the registered buttons, whose click ClickButton invokes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/ui/button.h"

namespace gamecore {

class FrontEndMenu : public engine::Component {
 public:
  struct MenuButton {
    std::int32_t Id = 0;
    engine::Ref<engine::ui::Button> Button;
  };

  static FrontEndMenu* Instance() { return engine::SceneInstance<FrontEndMenu>::Get(); }

  engine::Ref<engine::GameObject> AccountPanel;
  std::vector<MenuButton> Buttons;

  // Invokes the click event of the first button registered under id.
  void ClickButton(std::int32_t id) {
    for (const MenuButton& button : Buttons) {
      if (button.Id != id) continue;
      if (engine::ui::Button* target = button.Button.Get()) target->OnClick().Raise();
      return;
    }
  }

  static void Reset() { engine::SceneInstance<FrontEndMenu>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<FrontEndMenu>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<FrontEndMenu>::Release(this); }
};

}  // namespace gamecore
