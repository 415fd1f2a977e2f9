// The system cursor as data: its lock state and visibility. The host reads them to confine or
// lock the real pointer; nothing here moves it.
#pragma once

namespace engine {

// None: free; Locked: held at the window centre; Confined: kept inside the window.
enum class CursorLockMode : int { None = 0, Locked = 1, Confined = 2 };

class Cursor {
 public:
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  // True at start.
  static bool Visible();
  static void SetVisible(bool visible);
  static void Reset();
};

}  // namespace engine
