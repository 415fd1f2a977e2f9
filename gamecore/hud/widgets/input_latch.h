// InputLatch: a flag set and cleared by scene events, and the confirm-press query.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class InputLatch : public engine::Component {
 public:
  bool latched = false;  // nothing reads it

  void Clear() { latched = false; }
  void Set() { latched = true; }
  // The player's confirm button pressed this frame and not consumed; for player 0 also the
  // Enter key. Nothing is consumed.
  static bool IsConfirmPressed(int player);
  // The component's remaining event handlers.
  bool AlwaysTrue() const { return true; }
  void Ignore() {}
  void IgnoreOther() {}
};

}  // namespace gamecore
