// Text encodings.
#include "engine/io/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Requires i < s.size(). The lead byte fixes the length and the range allowed for the second byte;
// the remaining bytes add six bits each. For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC.
char32_t DecodeCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<std::uint8_t>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  char32_t cp = 0;
  // C0 and C1 are left out because they could only start overlong forms. Like stray continuation
  // bytes and F5 to FF, they keep length 0.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    cp = b & 0x0F;
    // Narrowing the second byte is enough to exclude bad values: E0 A0 starts at U+0800, ruling
    // out overlong forms, and ED 9F ends at U+D7FF, just below the surrogates.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    cp = b & 0x07;
    // In the same way F0 90 starts at U+10000 and F4 8F ends at U+10FFFF.
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  }
  if (length == 0) {
    ++i;
    return kReplacement;
  }
  std::size_t k = 1;
  for (; k < length && i + k < s.size(); ++k) {
    const auto c = static_cast<std::uint8_t>(s[i + k]);
    const std::uint8_t lo = k == 1 ? low : std::uint8_t{0x80};
    const std::uint8_t hi = k == 1 ? high : std::uint8_t{0xBF};
    // The offending byte is not consumed, since it may start the next character: E2 82 41 gives
    // one U+FFFD, then "A". ED A0 80 stops after ED, and each of the other two bytes then reads as
    // U+FFFD.
    if (c < lo || c > hi) break;
    cp = (cp << 6) | (c & 0x3F);
  }
  i += k;
  return k == length ? cp : kReplacement;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t size = bytes.size();
  while (i < size) {
    // Eight ASCII bytes at a time.
    if (i + 8 <= size) {
      // memcpy allows a load from any alignment. The mask tests the top bit of every byte, so the
      // machine's byte order does not matter.
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    // U+FFFD is also a legitimate character, so the result alone proves nothing. Only when the
    // consumed bytes are not its own encoding, EF BF BD, was the input ill-formed.
    if (DecodeCodePoint(bytes, i) == kReplacement && bytes.substr(start, i - start) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

namespace {

// Expects the byte-order mark to be stripped already.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<std::uint8_t>(bytes[i]);
    const auto b = static_cast<std::uint8_t>(bytes[i + 1]);
    return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    // A high surrogate needs a complete second unit after it. D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = U+1F600. Without a matching low surrogate it falls through to AppendUtf8, which
    // writes U+FFFD, and the next unit is read on its own.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);
  }
  // An odd last byte is half a unit and becomes one replacement.
  if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
  return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian) {
  std::string out;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    char32_t cp = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Takes the most significant byte first in either order; little-endian 41 00 00 00 is read
      // from its end and gives 0x41.
      cp = (cp << 8) | static_cast<std::uint8_t>(bytes[i + (bigEndian ? k : 3 - k)]);
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point consumes at least one byte, so the byte count is an upper bound and the string
  // never regrows.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) out.push_back(DecodeCodePoint(text, i));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Replacing here lets the UTF-16 and UTF-32 readers pass on lone surrogates and out-of-range
  // values unchecked.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  // Only a lower bound: text beyond ASCII takes more than one byte per code point and makes the
  // string grow.
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) AppendUtf8(out, cp);
  return out;
}

std::string SanitizeUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t start = i;
    const char32_t cp = DecodeCodePoint(bytes, i);
    // The same test as in IsValidUtf8, so a genuine U+FFFD is copied as it stands. 41 FF 42
    // becomes 41 EF BF BD 42.
    if (cp == kReplacement && bytes.substr(start, i - start) != "\xEF\xBF\xBD") {
      AppendUtf8(out, kReplacement);
    } else {
      out.append(bytes.substr(start, i - start));
    }
  }
  return out;
}

std::string DecodeTextBytes(std::string_view bytes) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) return std::string(bytes.substr(3));
  // The sv suffix keeps the zero bytes; as a plain C string this mark would be empty and match
  // every input.
  if (starts("\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes.substr(4), true);
  // Must be tested before the two-byte mark FF FE, which is its prefix; otherwise UTF-32 text
  // would be read as UTF-16.
  if (starts("\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes.substr(4), false);
  if (starts("\xFF\xFE"sv)) return FromUtf16(bytes.substr(2), false);
  if (starts("\xFE\xFF"sv)) return FromUtf16(bytes.substr(2), true);
  return std::string(bytes);
}

std::string DecodeTextBytesInPlace(std::string&& bytes) {
  using namespace std::string_view_literals;
  const std::string_view view(bytes);
  // The four-byte mark FF FE 00 00 needs no test of its own, because FF FE already covers it.
  const bool marked = view.starts_with("\xEF\xBB\xBF"sv) || view.starts_with("\xFF\xFE"sv) ||
                      view.starts_with("\xFE\xFF"sv) || view.starts_with("\x00\x00\xFE\xFF"sv);
  if (!marked) return std::move(bytes);
  if (view.starts_with("\xEF\xBB\xBF"sv)) {
    // view refers to this buffer and is stale after the erase, so it must not be used again on
    // this path.
    bytes.erase(0, 3);
    return std::move(bytes);
  }
  return DecodeTextBytes(view);
}

}  // namespace engine
