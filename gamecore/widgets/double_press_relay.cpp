// The double press.
#include "gamecore/widgets/double_press_relay.h"

#include "engine/core/time.h"

namespace gamecore {

void DoublePressRelay::Press() {
  const auto now = static_cast<float>(engine::Time::UnscaledTime());
  if (now - LastPressTime < 1.0f) {
    Event.Raise();
    LastPressTime = 0.0f;
  } else {
    LastPressTime = now;
  }
}

}  // namespace gamecore
