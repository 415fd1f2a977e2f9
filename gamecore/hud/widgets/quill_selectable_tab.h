// QuillSelectableTab: a stateful button whose look follows its interactable flag while its
// engine button stays interactable, so the tab can still be selected and navigated to.
#pragma once

#include "engine/ui/button.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class QuillSelectableTab : public StatefulButton {
 public:
  engine::Ref<engine::ui::Button> cachedButton;  // the object's engine button, looked up once
  bool buttonCached = false;

  void Deselect() override;
  void SetInteractable(bool value) override;
  // On the first call only: caches the object's engine button (none when it has none).
  void EnsureButton();
  // The tab's remaining handler; it does nothing.
  void Ignore() {}
};

}  // namespace gamecore
