// Text escaping and rich-text helpers.
#include "gamecore/foundation/text_styling.h"

#include <array>
#include <regex>

#include "engine/io/text_encoding.h"

namespace gamecore {
namespace {

std::regex Pattern(const char* literal) {
  return std::regex(literal, std::regex::ECMAScript | std::regex::icase);
}

// "<size=N>" for a size.
std::string SizeTag(int size) { return "<size=" + std::to_string(size) + ">"; }

struct Patterns {
  std::regex largeOpen = Pattern("<big>");
  std::regex largeClose = Pattern("</big>");
  std::regex smallOpen = Pattern("<small>");
  std::regex smallClose = Pattern("</small>");
  // Removed by StripTags in this order: the four marks, seven further tags, the closing size
  // tag last. The size tag may be negative: a small mark at a base size under 6 makes one.
  std::array<std::regex, 12> strip = {
      Pattern("<big>"),   Pattern("</big>"),          Pattern("<small>"),
      Pattern("</small>"), Pattern("<b>"),            Pattern("</b>"),
      Pattern("<i>"),     Pattern("</i>"),            Pattern("<color=[^>]*>"),
      Pattern("</color>"), Pattern("<size=-?[0-9]+>"),  Pattern("</size>"),
  };
};

const Patterns& GetPatterns() {
  static const Patterns patterns;
  return patterns;
}

}  // namespace

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::string TextStyling::EscapeText(std::string_view text) {
  if (text.empty()) return {};
  return ReplaceAll(ReplaceAll(std::string(text), "'", "&apos;"), "\"", "&quot;");
}

std::string TextStyling::UnescapeText(std::string_view text) {
  if (text.empty()) return {};
  return ReplaceAll(ReplaceAll(std::string(text), "&apos;", "'"), "&quot;", "\"");
}

std::string TextStyling::StyleAndClip(std::string_view text, int baseSize) {
  if (text.empty()) return std::string(text);
  const Patterns& p = GetPatterns();
  std::string styled(text);
  styled = std::regex_replace(styled, p.largeOpen, SizeTag(baseSize + 4));
  styled = std::regex_replace(styled, p.largeClose, kSizeClose);
  styled = std::regex_replace(styled, p.smallOpen, SizeTag(baseSize - 6));
  styled = std::regex_replace(styled, p.smallClose, kSizeClose);

  const std::u32string visible = engine::DecodeUtf8(StripTags(styled));
  if (visible.size() <= kClipLength) return styled;
  return engine::EncodeUtf8(std::u32string_view(visible).substr(0, kClipLength)) + "...";
}

std::string TextStyling::StripTags(std::string_view text) {
  std::string stripped(text);
  for (const std::regex& pattern : GetPatterns().strip) {
    stripped = std::regex_replace(stripped, pattern, "");
  }
  return stripped;
}

unsigned TextStyling::MeasureWidth(std::string_view text, const GlyphFont& font, int fontSize,
                                   FontStyle style) {
  unsigned width = 0;
  for (char32_t ch : engine::DecodeUtf8(text)) {
    const std::optional<int> advance = font.AdvanceWidth(ch, fontSize, style);
    width += advance ? static_cast<unsigned>(*advance) : kMissingGlyphWidth;
  }
  return width;
}

std::string TextStyling::Intersperse(std::string_view text) {
  std::string out;
  for (char32_t ch : engine::DecodeUtf8(text)) {
    out += engine::EncodeUtf8(std::u32string_view(&ch, 1));
    out += kLetterSeparator;
  }
  return out;
}

std::string TextStyling::TextForKind(int kind) {
  switch (kind) {
    case 1:
    case 16: return "\xE2\x97\x8F";  // ●
    case 2: return "\xE2\x96\xB2";   // ▲
    case 4: return "\xE2\x96\xA0";   // ■
    case 8: return "\xE2\x97\x86";   // ◆
    case 32: return "\xE2\x98\x85";  // ★
    default: return {};
  }
}

}  // namespace gamecore
