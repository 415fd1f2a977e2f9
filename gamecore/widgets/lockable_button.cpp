// The lock overlay.
#include "gamecore/widgets/lockable_button.h"

namespace gamecore {

// Runs the base change first, then switches the overlay to the opposite state; a missing overlay
// is skipped.
void LockableButton::SetInteractable(bool value) {
  StatefulButton::SetInteractable(value);
  if (engine::GameObject* lock = LockObject.Get()) lock->SetActive(!value);
}

}  // namespace gamecore
