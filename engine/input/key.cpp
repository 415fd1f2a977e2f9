// The key table: text forms and default-layout labels of every key.
#include "engine/input/key.h"

#include <algorithm>

namespace engine {

// Holds one row per key and answers every lookup from it, in both directions. Going from a key to
// its text uses the id as an index, so it takes one step; going from text to a key scans the rows
// in order. The first way works only while each row sits at the index equal to its id, a rule the
// scan does not depend on because it returns the key stored in the row it finds.
const std::array<KeyInfo, kKeyCount + 1>& KeyTable() {
  // The row for LeftAlt, id 53, must be at index 53. Swapping two rows still compiles but gives
  // both keys the wrong text. The size is kKeyCount + 1, or 111, to make room for None at index 0;
  // a surplus row fails to compile, while a missing one shifts those after it and leaves an empty
  // row at the end.
  static constexpr std::array<KeyInfo, kKeyCount + 1> table{{
      KeyInfo{Key::None, "None", ""},
      KeyInfo{Key::Space, "Space", "Space"},
      KeyInfo{Key::Enter, "Enter", "Enter"},
      KeyInfo{Key::Tab, "Tab", "Tab"},
      KeyInfo{Key::Backquote, "Backquote", "`"},
      KeyInfo{Key::Quote, "Quote", "'"},
      KeyInfo{Key::Semicolon, "Semicolon", ";"},
      KeyInfo{Key::Comma, "Comma", ","},
      KeyInfo{Key::Period, "Period", "."},
      KeyInfo{Key::Slash, "Slash", "/"},
      KeyInfo{Key::Backslash, "Backslash", "\\"},
      KeyInfo{Key::LeftBracket, "LeftBracket", "["},
      KeyInfo{Key::RightBracket, "RightBracket", "]"},
      KeyInfo{Key::Minus, "Minus", "-"},
      KeyInfo{Key::Equals, "Equals", "="},
      KeyInfo{Key::A, "A", "A"},
      KeyInfo{Key::B, "B", "B"},
      KeyInfo{Key::C, "C", "C"},
      KeyInfo{Key::D, "D", "D"},
      KeyInfo{Key::E, "E", "E"},
      KeyInfo{Key::F, "F", "F"},
      KeyInfo{Key::G, "G", "G"},
      KeyInfo{Key::H, "H", "H"},
      KeyInfo{Key::I, "I", "I"},
      KeyInfo{Key::J, "J", "J"},
      KeyInfo{Key::K, "K", "K"},
      KeyInfo{Key::L, "L", "L"},
      KeyInfo{Key::M, "M", "M"},
      KeyInfo{Key::N, "N", "N"},
      KeyInfo{Key::O, "O", "O"},
      KeyInfo{Key::P, "P", "P"},
      KeyInfo{Key::Q, "Q", "Q"},
      KeyInfo{Key::R, "R", "R"},
      KeyInfo{Key::S, "S", "S"},
      KeyInfo{Key::T, "T", "T"},
      KeyInfo{Key::U, "U", "U"},
      KeyInfo{Key::V, "V", "V"},
      KeyInfo{Key::W, "W", "W"},
      KeyInfo{Key::X, "X", "X"},
      KeyInfo{Key::Y, "Y", "Y"},
      KeyInfo{Key::Z, "Z", "Z"},
      KeyInfo{Key::Digit1, "Digit1", "1"},
      KeyInfo{Key::Digit2, "Digit2", "2"},
      KeyInfo{Key::Digit3, "Digit3", "3"},
      KeyInfo{Key::Digit4, "Digit4", "4"},
      KeyInfo{Key::Digit5, "Digit5", "5"},
      KeyInfo{Key::Digit6, "Digit6", "6"},
      KeyInfo{Key::Digit7, "Digit7", "7"},
      KeyInfo{Key::Digit8, "Digit8", "8"},
      KeyInfo{Key::Digit9, "Digit9", "9"},
      KeyInfo{Key::Digit0, "Digit0", "0"},
      KeyInfo{Key::LeftShift, "LeftShift", "Left Shift"},
      KeyInfo{Key::RightShift, "RightShift", "Right Shift"},
      KeyInfo{Key::LeftAlt, "LeftAlt", "Left Alt"},
      KeyInfo{Key::RightAlt, "RightAlt", "Right Alt"},
      KeyInfo{Key::LeftCtrl, "LeftCtrl", "Left Control"},
      KeyInfo{Key::RightCtrl, "RightCtrl", "Right Control"},
      KeyInfo{Key::LeftMeta, "LeftMeta", "Left System"},
      KeyInfo{Key::RightMeta, "RightMeta", "Right System"},
      KeyInfo{Key::ContextMenu, "ContextMenu", "Context Menu"},
      KeyInfo{Key::Escape, "Escape", "Escape"},
      KeyInfo{Key::LeftArrow, "LeftArrow", "Left Arrow"},
      KeyInfo{Key::RightArrow, "RightArrow", "Right Arrow"},
      KeyInfo{Key::UpArrow, "UpArrow", "Up Arrow"},
      KeyInfo{Key::DownArrow, "DownArrow", "Down Arrow"},
      KeyInfo{Key::Backspace, "Backspace", "Backspace"},
      KeyInfo{Key::PageDown, "PageDown", "Page Down"},
      KeyInfo{Key::PageUp, "PageUp", "Page Up"},
      KeyInfo{Key::Home, "Home", "Home"},
      KeyInfo{Key::End, "End", "End"},
      KeyInfo{Key::Insert, "Insert", "Insert"},
      KeyInfo{Key::Delete, "Delete", "Delete"},
      KeyInfo{Key::CapsLock, "CapsLock", "Caps Lock"},
      KeyInfo{Key::NumLock, "NumLock", "Num Lock"},
      KeyInfo{Key::PrintScreen, "PrintScreen", "Print Screen"},
      KeyInfo{Key::ScrollLock, "ScrollLock", "Scroll Lock"},
      KeyInfo{Key::Pause, "Pause", "Pause"},
      KeyInfo{Key::NumpadEnter, "NumpadEnter", "Numpad Enter"},
      KeyInfo{Key::NumpadDivide, "NumpadDivide", "Numpad /"},
      KeyInfo{Key::NumpadMultiply, "NumpadMultiply", "Numpad *"},
      KeyInfo{Key::NumpadPlus, "NumpadPlus", "Numpad +"},
      KeyInfo{Key::NumpadMinus, "NumpadMinus", "Numpad -"},
      KeyInfo{Key::NumpadPeriod, "NumpadPeriod", "Numpad ."},
      KeyInfo{Key::NumpadEquals, "NumpadEquals", "Numpad ="},
      KeyInfo{Key::Numpad0, "Numpad0", "Numpad 0"},
      KeyInfo{Key::Numpad1, "Numpad1", "Numpad 1"},
      KeyInfo{Key::Numpad2, "Numpad2", "Numpad 2"},
      KeyInfo{Key::Numpad3, "Numpad3", "Numpad 3"},
      KeyInfo{Key::Numpad4, "Numpad4", "Numpad 4"},
      KeyInfo{Key::Numpad5, "Numpad5", "Numpad 5"},
      KeyInfo{Key::Numpad6, "Numpad6", "Numpad 6"},
      KeyInfo{Key::Numpad7, "Numpad7", "Numpad 7"},
      KeyInfo{Key::Numpad8, "Numpad8", "Numpad 8"},
      KeyInfo{Key::Numpad9, "Numpad9", "Numpad 9"},
      KeyInfo{Key::F1, "F1", "F1"},
      KeyInfo{Key::F2, "F2", "F2"},
      KeyInfo{Key::F3, "F3", "F3"},
      KeyInfo{Key::F4, "F4", "F4"},
      KeyInfo{Key::F5, "F5", "F5"},
      KeyInfo{Key::F6, "F6", "F6"},
      KeyInfo{Key::F7, "F7", "F7"},
      KeyInfo{Key::F8, "F8", "F8"},
      KeyInfo{Key::F9, "F9", "F9"},
      KeyInfo{Key::F10, "F10", "F10"},
      KeyInfo{Key::F11, "F11", "F11"},
      KeyInfo{Key::F12, "F12", "F12"},
      KeyInfo{Key::OEM1, "OEM1", "OEM1"},
      KeyInfo{Key::OEM2, "OEM2", "OEM2"},
      KeyInfo{Key::OEM3, "OEM3", "OEM3"},
      KeyInfo{Key::OEM4, "OEM4", "OEM4"},
      KeyInfo{Key::OEM5, "OEM5", "OEM5"},
  }};
  // The table is static and its texts are string literals, so this reference and any view taken
  // from it stay valid for the whole run.
  return table;
}

// Accepts any number cast to Key, so an id read from a file can be passed without a check. Unknown
// ids share the text of None, so turning that text back into a key gives None and not the original
// id.
std::string_view KeyName(Key key) {
  const int id = static_cast<int>(key);
  // The upper test is > and not >= because the last key, 110, is a valid index; 111 and -1 both
  // fall back to row 0. Negative ids must be caught before the cast below, which would turn -1
  // into a huge index.
  if (id < 0 || id > kKeyCount) return KeyTable()[0].name;
  return KeyTable()[static_cast<std::size_t>(id)].name;
}

// Matches the whole text form exactly: "LeftAlt" gives Key::LeftAlt, while "leftalt" and the label
// "Left Alt" give no key. The text "None" is a match too and yields Key::None, so a caller that
// needs a real key must also test the result with IsValidKey.
std::optional<Key> KeyFromName(std::string_view name) {
  const auto& table = KeyTable();
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const KeyInfo& info) { return info.name == name; });
  // Reaching the end means no row matched; end() must not be dereferenced, so this test comes
  // before the key is read.
  if (it == table.end()) return std::nullopt;
  return it->key;
}

std::string_view DefaultKeyDisplayName(Key key) {
  // Unlike KeyName, this turns None away along with the ids outside the table, and the same test
  // keeps the index below within 1 to 110.
  if (!IsValidKey(key)) return {};
  return KeyTable()[static_cast<std::size_t>(key)].displayName;
}

}  // namespace engine
