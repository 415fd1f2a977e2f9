// A font as text measuring sees it: the advance width of a character at a size and style, from
// a table filled by whoever loads the font. A character missing from the table is one the font
// cannot supply.
#pragma once

#include <map>
#include <optional>
#include <tuple>

namespace gamecore {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class GlyphFont {
 public:
  void SetAdvance(char32_t character, int size, FontStyle style, int advance);
  std::optional<int> AdvanceWidth(char32_t character, int size, FontStyle style) const;

 private:
  std::map<std::tuple<char32_t, int, FontStyle>, int> advances_;
};

}  // namespace gamecore
