// UISoundPlayer: the click sound of a control: the confirm clip for a usable control, the
// second clip for one that is not, nothing while the listener or the interface volume is 0.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/selectable.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class UISoundPlayer : public engine::Component {
 public:
  engine::Ref<engine::ui::Selectable> selectable;  // of the same object
  engine::Ref<StatefulButton> statefulButton;      // of the same object, may be missing

  void PlayClick();
  void PlayFirst();
  void PlaySecond();

 protected:
  void Awake() override;
};

}  // namespace gamecore
