// BoardObjectKind: the 27 kinds of board objects, and the fixed texts formed from their names.
// Behaviour reads kinds 0 to 25: 0 is plain ground without name, popup or group name; kinds 1
// to 7 have group name lists and help pages; the economy reads 2 and 7, the neighbour markers
// of A and B objects read 3.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gamecore {

enum class BoardObjectKind : std::int32_t {
  Plain = 0, Thicket = 1, Marsh = 2, Wall = 3, Ruin = 4, Grove = 5, Rubble = 6, Shrine = 7,
  Boulder = 8, Stump = 9, Pond = 10, Cairn = 11, Beacon = 12, Well = 13, Dune = 14, Crater = 15,
  Cliff = 16, Spire = 17, Obelisk = 18, Den = 19, Hollow = 20, Ford = 21, Vent = 22, Relic = 23,
  Totem = 24, Fissure = 25, Outcrop = 26,
};

inline constexpr std::int32_t kBoardObjectKindCount = 27;

constexpr std::int32_t ToInt(BoardObjectKind kind) { return static_cast<std::int32_t>(kind); }

// The enumerator name of a kind; empty for a number outside the enumeration.
constexpr std::string_view BoardObjectKindName(std::int32_t kind) {
  constexpr std::array<std::string_view, kBoardObjectKindCount> names = {
      "Plain", "Thicket", "Marsh",   "Wall", "Ruin",   "Grove", "Rubble", "Shrine",  "Boulder",
      "Stump", "Pond",    "Cairn",   "Beacon", "Well", "Dune",  "Crater", "Cliff",   "Spire",
      "Obelisk", "Den",   "Hollow",  "Ford", "Vent",   "Relic", "Totem",  "Fissure", "Outcrop"};
  return kind >= 0 && kind < kBoardObjectKindCount ? names[static_cast<std::size_t>(kind)] : std::string_view{};
}

// Fixed texts of board objects; "{0}" stands for the one argument.
namespace board_object_texts {
inline constexpr std::string_view kNameFormat = "boardobject.{0}.name";
inline constexpr std::string_view kDescriptionFormat = "boardobject.{0}.description";
// The shader float the conversion fade runs from 0 to 1.
inline constexpr const char* kConversionProperty = "_ConversionAmount";
}  // namespace board_object_texts

// format with its "{0}" replaced by argument (the first occurrence).
inline std::string FormatOne(std::string_view format, std::string_view argument) {
  std::string text(format);
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

}  // namespace gamecore
