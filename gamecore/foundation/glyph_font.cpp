// The advance-width table of a font.
#include "gamecore/foundation/glyph_font.h"

namespace gamecore {

// Stores widths in a map keyed by character, size and style together; setting a key again replaces
// its width, and lookups never fall back to another size or style.
void GlyphFont::SetAdvance(char32_t character, int size, FontStyle style, int advance) {
  advances_[{character, size, style}] = advance;
}

std::optional<int> GlyphFont::AdvanceWidth(char32_t character, int size, FontStyle style) const {
  auto it = advances_.find({character, size, style});
  if (it == advances_.end()) return std::nullopt;
  return it->second;
}

}  // namespace gamecore
