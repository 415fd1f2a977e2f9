// HintPanel: showing and ending an objective's announcement.
#include "gamecore/hud/hint_panel.h"

#include "engine/core/game_object.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"

namespace gamecore {

void HintPanel::Show(ObjectiveBase& objective) {
  if (engine::ui::Text* t = title.Get()) t->SetText(objective.GetTitle());
  if (engine::ui::Text* b = body.Get()) b->SetText(objective.GetText());
  GetGameObject().SetActive(true);
  lastHintPage = objective.GetHelpPage();
}

void HintPanel::Finish() {
  lastHintPage = 0;
  GetGameObject().SetActive(false);
  ObjectiveRegistry::NextAnnouncement();
}

}  // namespace gamecore
