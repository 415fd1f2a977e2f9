// Text encodings: UTF-8 to and from code points, and file bytes to UTF-8 by their byte-order
// mark. Ill-formed input never fails: each maximal ill-formed subpart becomes one U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The one UTF-8 decoder: reads the code point at text[i] and moves i past it. An ill-formed
// subpart (overlong, surrogate, past U+10FFFF, cut short, a stray byte) reads as U+FFFD and i
// moves past the longest prefix that could have started a valid sequence, at least one byte.
// Callers that must keep the bytes as they stand (the INI reader) only classify with it.
char32_t DecodeCodePoint(std::string_view text, std::size_t& i);
// Whether the bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

std::u32string DecodeUtf8(std::string_view text);
// Surrogates and values past U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);
// The bytes with every ill-formed sequence replaced; well-formed UTF-8 comes back unchanged.
std::string SanitizeUtf8(std::string_view bytes);
// Bytes to UTF-8 by their byte-order mark (UTF-8, UTF-16 and UTF-32, either byte order), the
// mark dropped; bytes without a mark are taken as UTF-8 as they stand.
std::string DecodeTextBytes(std::string_view bytes);
// The same, reusing the buffer when the bytes are UTF-8 already.
std::string DecodeTextBytesInPlace(std::string&& bytes);

}  // namespace engine
