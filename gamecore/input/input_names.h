// Fixed texts of the input library: the on-screen keyboard's localisation keys and key texts,
// its special language, and the controller-name parts the family guess looks for.
#pragma once

namespace gamecore::input_names {

// Localisation keys of the keyboard's three function keys and the symbols toggle.
inline constexpr char kKeyboardFunctionKey1[] = "keyboard_done";
inline constexpr char kKeyboardFunctionKey2[] = "keyboard_cancel";
inline constexpr char kKeyboardFunctionKey3[] = "keyboard_shift";
inline constexpr char kKeyboardLettersKey[] = "keyboard_letters";  // shown while in symbols
inline constexpr char kKeyboardSymbolsKey[] = "keyboard_symbols";
inline constexpr char kKeyboardSpaceKey[] = "Space";
inline constexpr char kKeyboardBackspaceKey[] = "Backspace";
inline constexpr char kKeyboardEnterKey[] = "Enter";

// The texts typed by text keys 1 to 3 (one character each).
inline constexpr char kKeyboardText1[] = "@";
inline constexpr char kKeyboardText2[] = "_";
inline constexpr char kKeyboardText3[] = "!";
// The language whose keyboards swap y and z, and its domain text (3 characters); the others'.
inline constexpr char kKeyboardSwapLanguage[] = "de";
inline constexpr char kKeyboardDomainSwapLanguage[] = ".de";
inline constexpr char kKeyboardDomainOther[] = ".com";

// Controller-name parts (lower case) of the family guess.
inline constexpr char kFamilyTextA[] = "vanta";
inline constexpr char kFamilyTextB[] = "core";
inline constexpr char kFamilyTextC[] = "classic";
inline constexpr char kFamilyTextD[] = "duopad";
inline constexpr char kFamilyTextG[] = "pulsepad";

}  // namespace gamecore::input_names
