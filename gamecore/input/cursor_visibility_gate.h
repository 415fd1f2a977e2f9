// The condition for showing any cursor, given to the software cursor by the game manager.
#pragma once

namespace gamecore {

class CursorVisibilityGate {
 public:
  virtual ~CursorVisibilityGate() = default;
  // True when the software cursor may be shown at all.
  virtual bool IsCursorAllowed() = 0;
};

}  // namespace gamecore
