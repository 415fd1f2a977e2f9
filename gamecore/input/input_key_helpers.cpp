// Key rebinding helpers.
#include "gamecore/input/input_key_helpers.h"

#include <array>

#include "gamecore/input/input_state.h"

namespace gamecore {
namespace {
using K = InputKey;
// Reduces a binding, or the keys pressed in this frame, to the single key a rebinding screen works
// with. The scan follows this table, so when several keys go down together the earlier one wins,
// for example A over Space, and a key left out of it is never reported.
constexpr std::array kScanOrder{
    K::Escape,
    K::A, K::B, K::C, K::D, K::E, K::F, K::G, K::H, K::I, K::J, K::K, K::L, K::M,
    K::N, K::O, K::P, K::Q, K::R, K::S, K::T, K::U, K::V, K::W, K::X, K::Y, K::Z,
    K::Space,
    K::LeftAlt, K::RightAlt,
    K::F1, K::F2, K::F3, K::F4, K::F5, K::F6, K::F7, K::F8, K::F9, K::F10, K::F11, K::F12,
    K::Tab,
    K::LeftShift, K::RightShift,
    K::LeftArrow, K::RightArrow, K::UpArrow, K::DownArrow,
    K::Minus,
    K::NumpadMinus, K::NumpadPlus,
    K::Period, K::Comma,
    K::NumpadDivide, K::NumpadMultiply,
    K::Numpad0, K::Numpad1, K::Numpad2, K::Numpad3, K::Numpad4,
    K::Numpad5, K::Numpad6, K::Numpad7, K::Numpad8, K::Numpad9,
    K::Delete, K::Insert, K::End, K::PageDown, K::PageUp,
};
}  // namespace

InputKey InputKeyHelpers::FirstKeyOfBinding(std::span<const InputKey> keys) {
  if (keys.empty()) return InputKey::None;
  if (keys[0] != InputKey::None) return keys[0];
  // Only two slots count: None then B gives B, but None, None, C gives None.
  return keys.size() > 1 ? keys[1] : InputKey::None;
}

InputKey InputKeyHelpers::ScanPressedKey() {
  for (InputKey key : kScanOrder) {
    if (InputState::WasKeyPressed(key)) return key;
  }
  return InputKey::None;
}

// The table has static storage, so the span stays valid.
std::span<const InputKey> InputKeyHelpers::ScanOrder() { return kScanOrder; }

}  // namespace gamecore
