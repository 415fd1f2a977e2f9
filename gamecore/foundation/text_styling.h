// Text utilities: escaping for texts exchanged with the online service, the placeholder for
// hidden user names, and rich-text helpers (shorthand size marks with clipping, tag stripping,
// width measuring, letter spacing, a text per kind flag). Characters are Unicode code points
// of the UTF-8 texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gamecore/foundation/glyph_font.h"

namespace gamecore {

class TextStyling {
 public:
  // Shown in place of the names of hidden or blocked users.
  static constexpr const char* NamePlaceholder = "[hidden]";

  // The shorthand marks for larger and smaller text, matched without regard to case.
  static constexpr const char* kLargeOpen = "<big>";
  static constexpr const char* kLargeClose = "</big>";
  static constexpr const char* kSmallOpen = "<small>";
  static constexpr const char* kSmallClose = "</small>";
  static constexpr const char* kSizeClose = "</size>";
  // Visible characters a styled text may have before it is clipped.
  static constexpr std::size_t kClipLength = 20;
  // Width of a character the font cannot supply.
  static constexpr unsigned kMissingGlyphWidth = 6;
  // Appended after every character by Intersperse.
  static constexpr const char* kLetterSeparator = " ";

  // Apostrophes to "&apos;", then double quotes to "&quot;".
  static std::string EscapeText(std::string_view text);
  // "&apos;" to apostrophes, then "&quot;" to double quotes.
  static std::string UnescapeText(std::string_view text);
  // Expands the shorthand marks to size tags (base size + 4 for large, − 6 for small); a text
  // whose visible part is longer than 20 characters comes back as its first 20 visible
  // characters and "...", without markup.
  static std::string StyleAndClip(std::string_view text, int baseSize);
  // Removes the shorthand marks and the bold, italic, colour and size tags.
  static std::string StripTags(std::string_view text);
  // Sum of the font's advance widths of the characters.
  static unsigned MeasureWidth(std::string_view text, const GlyphFont& font, int fontSize,
                               FontStyle style);
  static std::string Intersperse(std::string_view text);
  // Kinds 1 and 16 share a text; 2, 4, 8 and 32 have one each; anything else is empty.
  static std::string TextForKind(int kind);
};

// Every occurrence of from replaced by to, scanning left to right past each replacement.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace gamecore
