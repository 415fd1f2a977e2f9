// HintPanel: the HUD panel that announces an objective. Stand-in: Show fills the title and body
// and activates the panel; Finish stands for the end of its show routine (it hides the panel and
// lets the objective registry show the next announcement). The routine's timing and looks come
// with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class ObjectiveBase;

class HintPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> body;
  int lastHintPage = 0;  // help page of the objective on show; 0 when none

  // Title = GetTitle, body = GetText, the panel active, the help page kept.
  void Show(ObjectiveBase& objective);
  // The show ends: page 0, the panel hidden, then ObjectiveRegistry::NextAnnouncement.
  void Finish();
};

}  // namespace gamecore
