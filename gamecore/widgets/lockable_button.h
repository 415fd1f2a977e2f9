// A stateful button whose lock overlay shows exactly while it is not interactable.
#pragma once

#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class LockableButton : public StatefulButton {
 public:
  engine::Ref<engine::GameObject> LockObject;

  void SetInteractable(bool value) override;
};

}  // namespace gamecore
