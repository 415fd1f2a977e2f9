// Text escaping and rich-text helpers.
#include "gamecore/foundation/text_styling.h"

#include <array>
#include <cstddef>

#include "engine/io/text_encoding.h"

namespace gamecore {
namespace {

// One fixed tag pattern, matched without regard to the case of ASCII letters: a literal, or a
// literal head ("<color=", "<size=") followed by the rest of a colour or size tag.
struct Tag {
  enum class Kind { Literal, Colour, Size };
  std::string_view text;  // in lower case
  Kind kind = Kind::Literal;
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of literal when text continues with it at at, else 0.
std::size_t LiteralAt(std::string_view text, std::size_t at, std::string_view literal) {
  if (text.size() - at < literal.size()) return 0;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (Lower(text[at + i]) != literal[i]) return 0;
  }
  return literal.size();
}

// The length of the tag starting at text[at], or 0.
std::size_t MatchAt(const Tag& tag, std::string_view text, std::size_t at) {
  const std::size_t head = LiteralAt(text, at, tag.text);
  if (head == 0 || tag.kind == Tag::Kind::Literal) return head;
  std::size_t i = at + head;
  if (tag.kind == Tag::Kind::Colour) {  // anything up to the first '>'
    i = text.find('>', i);
    return i == std::string_view::npos ? 0 : i + 1 - at;
  }
  // An optional minus, one or more digits, '>'.
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits || i >= text.size() || text[i] != '>') return 0;
  return i + 1 - at;
}

// Every match of tag, left to right and not overlapping, replaced by replacement.
std::string ReplaceTag(std::string_view text, const Tag& tag, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = text[at] == '<' ? MatchAt(tag, text, at) : 0;
    if (length > 0) {
      out += replacement;
      at += length;
    } else {
      out += text[at++];
    }
  }
  return out;
}

constexpr Tag kLargeOpenTag{TextStyling::kLargeOpen};
constexpr Tag kLargeCloseTag{TextStyling::kLargeClose};
constexpr Tag kSmallOpenTag{TextStyling::kSmallOpen};
constexpr Tag kSmallCloseTag{TextStyling::kSmallClose};

// Removed by StripTags one after the other in this order: the four marks, seven further tags,
// the closing size tag last. The size tag may be negative: a small mark at a base size under 6
// makes one.
constexpr std::array<Tag, 12> kStripped = {{
    kLargeOpenTag,
    kLargeCloseTag,
    kSmallOpenTag,
    kSmallCloseTag,
    {"<b>"},
    {"</b>"},
    {"<i>"},
    {"</i>"},
    {"<color=", Tag::Kind::Colour},
    {"</color>"},
    {"<size=", Tag::Kind::Size},
    {TextStyling::kSizeClose},
}};

// "<size=N>" for a size.
std::string SizeTag(int size) { return "<size=" + std::to_string(size) + ">"; }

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
  std::string styled = ReplaceTag(text, kLargeOpenTag, SizeTag(baseSize + 4));
  styled = ReplaceTag(styled, kLargeCloseTag, kSizeClose);
  styled = ReplaceTag(styled, kSmallOpenTag, SizeTag(baseSize - 6));
  styled = ReplaceTag(styled, kSmallCloseTag, kSizeClose);

  const std::u32string visible = engine::DecodeUtf8(StripTags(styled));
  if (visible.size() <= kClipLength) return styled;
  return engine::EncodeUtf8(std::u32string_view(visible).substr(0, kClipLength)) + "...";
}

std::string TextStyling::StripTags(std::string_view text) {
  std::string stripped(text);
  for (const Tag& tag : kStripped) stripped = ReplaceTag(stripped, tag, "");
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
