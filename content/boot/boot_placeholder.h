// Stands in for the boot sequence until the real one exists: logs that the game started and
// asks to quit after a few frames.
#pragma once

#include "engine/core/component.h"

namespace content {

class BootPlaceholder : public engine::Component {
 public:
  // Frames to run before asking to quit.
  int framesBeforeQuit = 10;

 protected:
  void Start() override;
  void Update() override;

 private:
  int frames_ = 0;
};

}  // namespace content
