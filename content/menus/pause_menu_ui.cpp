// The pause menu's scene part: two main panels with the buttons in page order, the sub-view
// container and the back glyph.
#include "content/menus/pause_menu_ui.h"

#include <string>

#include "content/ui_elements.h"
#include "engine/ui/button.h"

namespace content {
namespace {

using engine::GameObject;
using gamecore::PauseMenu;

// A button under parent whose click runs Handler on the menu, listed for navigation.
template <void (PauseMenu::*Handler)()>
gamecore::PauseMenuButton Button(const std::string& name, GameObject* parent, PauseMenu* menu) {
  GameObject* root = Child(name, parent);
  root->AddComponent<engine::ui::Image>();
  auto* button = root->AddComponent<engine::ui::Button>();
  button->OnClick().Add(engine::Delegate<void()>::Member<Handler>(menu));
  gamecore::PauseMenuButton entry;
  entry.selectable = button;
  entry.label = TextChild("Label", root);
  entry.root = root;
  menu->navigationList.emplace_back(button);
  return entry;
}

}  // namespace

PauseMenu* BuildPauseMenu(GameObject* pauseObject) {
  auto* menu = pauseObject->AddComponent<PauseMenu>();
  GameObject* buttons = Child("Buttons", pauseObject);
  GameObject* side = Child("Side Panel", pauseObject);
  menu->mainPanels = {buttons, side};
  menu->resume = Button<&PauseMenu::Resume>("Resume", buttons, menu);
  menu->restart = Button<&PauseMenu::ConfirmRestart>("Restart", buttons, menu);
  menu->howToPlay = Button<&PauseMenu::ShowHelpBook>("How To Play", buttons, menu);
  menu->backToEditor = Button<&PauseMenu::ReturnToEditor>("Back To Editor", buttons, menu);
  menu->saveLayout = Button<&PauseMenu::SaveLayout>("Save Layout", buttons, menu);
  menu->testPlay = Button<&PauseMenu::SaveAndTestPlay>("Test Play", buttons, menu);
  menu->checkLevel = Button<&PauseMenu::CheckLayout>("Check Level", buttons, menu);
  menu->share = Button<&PauseMenu::RequestShare>("Share", buttons, menu);
  menu->settings = Button<&PauseMenu::ShowSettings>("Settings", buttons, menu);
  menu->quitToTitle = Button<&PauseMenu::ConfirmQuitToTitle>("Quit To Title", buttons, menu);
  menu->quitGame = Button<&PauseMenu::ConfirmQuitGame>("Quit Game", buttons, menu);
  // The editing buttons show only when the menu opens over the editor.
  for (const gamecore::PauseMenuButton* button :
       {&menu->backToEditor, &menu->saveLayout, &menu->testPlay, &menu->checkLevel, &menu->share}) {
    button->root->SetActive(false);
  }
  menu->quitGame.root->SetActive(false);  // switched on when the menu wakes
  GameObject* sub = Child("Sub View", pauseObject);
  sub->SetActive(false);
  menu->subViewContainer = sub;
  menu->backGlyph = ImageChild("Back Glyph", sub);
  menu->backLabel = TextChild("Back Label", sub);
  return menu;
}

}  // namespace content
