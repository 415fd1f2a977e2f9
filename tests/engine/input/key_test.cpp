// Tests of the key table: frozen ids, names and labels, because key-binding files store ids.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/key.h"

namespace engine {
namespace {

// Holds the key table to a fixed copy of its ids, names and labels, so that an accidental
// renumbering or renaming fails a test before it can misread stored bindings. The copy is compared
// row by row, a second hand-written list and some id arithmetic check the same ids independently,
// and the remaining tests cover lookups by name and by unknown id. Ids equal row positions, so
// inserting a key in the middle would shift the ids of the keys after it.
struct Row {
  int id;
  const char* name;
  const char* displayName;
};

// The whole table as it was first shipped. Changing a row breaks every stored binding.
constexpr Row kFrozen[] = {
      {0, "None", ""},
      {1, "Space", "Space"},
      {2, "Enter", "Enter"},
      {3, "Tab", "Tab"},
      {4, "Backquote", "`"},
      {5, "Quote", "'"},
      {6, "Semicolon", ";"},
      {7, "Comma", ","},
      {8, "Period", "."},
      {9, "Slash", "/"},
      {10, "Backslash", "\\"},
      {11, "LeftBracket", "["},
      {12, "RightBracket", "]"},
      {13, "Minus", "-"},
      {14, "Equals", "="},
      {15, "A", "A"},
      {16, "B", "B"},
      {17, "C", "C"},
      {18, "D", "D"},
      {19, "E", "E"},
      {20, "F", "F"},
      {21, "G", "G"},
      {22, "H", "H"},
      {23, "I", "I"},
      {24, "J", "J"},
      {25, "K", "K"},
      {26, "L", "L"},
      {27, "M", "M"},
      {28, "N", "N"},
      {29, "O", "O"},
      {30, "P", "P"},
      {31, "Q", "Q"},
      {32, "R", "R"},
      {33, "S", "S"},
      {34, "T", "T"},
      {35, "U", "U"},
      {36, "V", "V"},
      {37, "W", "W"},
      {38, "X", "X"},
      {39, "Y", "Y"},
      {40, "Z", "Z"},
      {41, "Digit1", "1"},
      {42, "Digit2", "2"},
      {43, "Digit3", "3"},
      {44, "Digit4", "4"},
      {45, "Digit5", "5"},
      {46, "Digit6", "6"},
      {47, "Digit7", "7"},
      {48, "Digit8", "8"},
      {49, "Digit9", "9"},
      {50, "Digit0", "0"},
      {51, "LeftShift", "Left Shift"},
      {52, "RightShift", "Right Shift"},
      {53, "LeftAlt", "Left Alt"},
      {54, "RightAlt", "Right Alt"},
      {55, "LeftCtrl", "Left Control"},
      {56, "RightCtrl", "Right Control"},
      {57, "LeftMeta", "Left System"},
      {58, "RightMeta", "Right System"},
      {59, "ContextMenu", "Context Menu"},
      {60, "Escape", "Escape"},
      {61, "LeftArrow", "Left Arrow"},
      {62, "RightArrow", "Right Arrow"},
      {63, "UpArrow", "Up Arrow"},
      {64, "DownArrow", "Down Arrow"},
      {65, "Backspace", "Backspace"},
      {66, "PageDown", "Page Down"},
      {67, "PageUp", "Page Up"},
      {68, "Home", "Home"},
      {69, "End", "End"},
      {70, "Insert", "Insert"},
      {71, "Delete", "Delete"},
      {72, "CapsLock", "Caps Lock"},
      {73, "NumLock", "Num Lock"},
      {74, "PrintScreen", "Print Screen"},
      {75, "ScrollLock", "Scroll Lock"},
      {76, "Pause", "Pause"},
      {77, "NumpadEnter", "Numpad Enter"},
      {78, "NumpadDivide", "Numpad /"},
      {79, "NumpadMultiply", "Numpad *"},
      {80, "NumpadPlus", "Numpad +"},
      {81, "NumpadMinus", "Numpad -"},
      {82, "NumpadPeriod", "Numpad ."},
      {83, "NumpadEquals", "Numpad ="},
      {84, "Numpad0", "Numpad 0"},
      {85, "Numpad1", "Numpad 1"},
      {86, "Numpad2", "Numpad 2"},
      {87, "Numpad3", "Numpad 3"},
      {88, "Numpad4", "Numpad 4"},
      {89, "Numpad5", "Numpad 5"},
      {90, "Numpad6", "Numpad 6"},
      {91, "Numpad7", "Numpad 7"},
      {92, "Numpad8", "Numpad 8"},
      {93, "Numpad9", "Numpad 9"},
      {94, "F1", "F1"},
      {95, "F2", "F2"},
      {96, "F3", "F3"},
      {97, "F4", "F4"},
      {98, "F5", "F5"},
      {99, "F6", "F6"},
      {100, "F7", "F7"},
      {101, "F8", "F8"},
      {102, "F9", "F9"},
      {103, "F10", "F10"},
      {104, "F11", "F11"},
      {105, "F12", "F12"},
      {106, "OEM1", "OEM1"},
      {107, "OEM2", "OEM2"},
      {108, "OEM3", "OEM3"},
      {109, "OEM4", "OEM4"},
      {110, "OEM5", "OEM5"},
};

TEST(KeyTable, MatchesTheFrozenTableRowForRow) {
  const auto& table = KeyTable();
  // Must stop the test on a mismatch, because the loop uses one index for both tables. It also
  // means a key added to the real table needs a row here.
  ASSERT_EQ(std::size(kFrozen), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kFrozen[i].name);
    EXPECT_EQ(static_cast<int>(table[i].key), kFrozen[i].id);
    // The id is also the index, so the rows must stay in id order without gaps.
    EXPECT_EQ(static_cast<int>(table[i].key), static_cast<int>(i));
    EXPECT_EQ(table[i].name, kFrozen[i].name);
    EXPECT_EQ(table[i].displayName, kFrozen[i].displayName);
  }
}

// A second list that does not derive from the frozen rows: changing an id in the key table and in
// the frozen copy together would still fail here for the pinned keys.
TEST(KeyTable, PinnedIdsHaveTheirKeys) {
  const std::pair<int, const char*> pinned[] = {
      {1, "Space"},      {2, "Enter"},       {3, "Tab"},         {7, "Comma"},        {8, "Period"},
      {13, "Minus"},     {15, "A"},          {17, "C"},          {22, "H"},           {30, "P"},
      {34, "T"},         {40, "Z"},          {41, "Digit1"},     {49, "Digit9"},      {50, "Digit0"},
      {51, "LeftShift"}, {52, "RightShift"}, {53, "LeftAlt"},    {54, "RightAlt"},    {55, "LeftCtrl"},
      {56, "RightCtrl"}, {60, "Escape"},     {61, "LeftArrow"},  {62, "RightArrow"},  {63, "UpArrow"},
      {64, "DownArrow"}, {66, "PageDown"},   {67, "PageUp"},     {69, "End"},         {70, "Insert"},
      {71, "Delete"},    {78, "NumpadDivide"}, {79, "NumpadMultiply"}, {80, "NumpadPlus"},
      {81, "NumpadMinus"}, {84, "Numpad0"},  {93, "Numpad9"},    {94, "F1"},          {95, "F2"},
      {97, "F4"},        {98, "F5"},         {100, "F7"},        {101, "F8"},         {102, "F9"},
      {105, "F12"},
  };
  for (const auto& [id, name] : pinned) {
    EXPECT_EQ(KeyName(static_cast<Key>(id)), name) << "id " << id;
  }
  // The letters are one unbroken run, from 15 + 0 = 15 for A to 15 + 25 = 40 for Z.
  for (int letter = 0; letter < 26; ++letter) {
    EXPECT_EQ(KeyName(static_cast<Key>(15 + letter)), std::string(1, static_cast<char>('A' + letter)));
  }
  // The numpad digits run from 0 at id 84 to 9 at id 93. The digit row is ordered differently,
  // with Digit1 at 41 and Digit0 last at 50, so this arithmetic does not carry over to it.
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(KeyName(static_cast<Key>(84 + n)), "Numpad" + std::to_string(n));
  }
  // Counts from 1, as 93 itself is Numpad9: F1 is 94 and F12 is 105.
  for (int f = 1; f <= 12; ++f) {
    EXPECT_EQ(KeyName(static_cast<Key>(93 + f)), "F" + std::to_string(f));
  }
}

TEST(KeyTable, NamesAreUniqueAndRoundTrip) {
  std::set<std::string_view> names;
  std::set<std::string_view> labels;
  for (const KeyInfo& info : KeyTable()) {
    // insert reports false in second when the value is already there, which is how a duplicate
    // shows up.
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    // None has an empty label, so it is left out of the label check. The other labels must differ,
    // which is why the numpad keys carry a prefix: "/" and "Numpad /".
    if (info.key != Key::None) {
      EXPECT_TRUE(labels.insert(info.displayName).second) << info.displayName;
    }
    const auto back = KeyFromName(info.name);
    // An assertion that ends the test, since the next line dereferences the optional. The key None
    // takes part as well: its name gives a value, unlike an unknown name, which gives an empty
    // optional.
    ASSERT_TRUE(back.has_value()) << info.name;
    EXPECT_EQ(*back, info.key);
  }
}

TEST(KeyTable, UnknownIdsAndNames) {
  // Ids can come from stored files, so any number may turn up. One past the end and a negative one
  // both fall back to "None", which means the lookup has to check both ends of the range before
  // indexing.
  EXPECT_EQ(KeyName(static_cast<Key>(kKeyCount + 1)), "None");
  EXPECT_EQ(KeyName(static_cast<Key>(-3)), "None");
  EXPECT_EQ(DefaultKeyDisplayName(Key::None), "");
  // An unknown id gets the same empty label as None, so the label alone cannot tell the two apart.
  EXPECT_EQ(DefaultKeyDisplayName(static_cast<Key>(500)), "");
  EXPECT_FALSE(KeyFromName("space").has_value());  // names are case-sensitive
  EXPECT_FALSE(KeyFromName("").has_value());
  EXPECT_EQ(DefaultKeyDisplayName(Key::LeftAlt), "Left Alt");
}

}  // namespace
}  // namespace engine
