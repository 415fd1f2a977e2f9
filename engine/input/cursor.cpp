// The cursor's lock state and visibility.
#include "engine/input/cursor.h"

namespace engine {
namespace {

// Keeps the cursor's lock mode and visibility in one function-local static shared by all the
// accessors; Reset assigns a fresh struct, which brings back the member defaults.
struct CursorState {
  CursorLockMode lockState = CursorLockMode::None;
  bool visible = true;
};

CursorState& C() {
  static CursorState state;
  return state;
}

}  // namespace

CursorLockMode Cursor::LockState() { return C().lockState; }
void Cursor::SetLockState(CursorLockMode mode) { C().lockState = mode; }
bool Cursor::Visible() { return C().visible; }
void Cursor::SetVisible(bool visible) { C().visible = visible; }
void Cursor::Reset() { C() = CursorState{}; }

}  // namespace engine
