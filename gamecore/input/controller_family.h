// Controller families: which pad prompt set a player's prompts use. 0 to 3 are guessed from
// the controller's name (0 also the default), 6 is the handheld; a set may be registered under
// any value.
#pragma once

#include <string>

namespace gamecore {

class ControllerFamily {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kHandheld = 6;

  // The family of the connected controller: 6 on the handheld, else guessed from the first
  // connected joystick's name (0 without one).
  static int Detect();
  // The name rule alone, for a name already lower-cased.
  static int FromLowerCaseName(const std::string& name);
};

}  // namespace gamecore
