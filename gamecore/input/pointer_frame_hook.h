// The call the gamepad pointer makes first in each of its active frames; the game manager
// installs itself.
#pragma once

namespace gamecore {

class PointerFrameHook {
 public:
  virtual ~PointerFrameHook() = default;
  virtual void OnPointerFrame() = 0;
};

}  // namespace gamecore
