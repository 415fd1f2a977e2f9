// Text encodings: UTF-8 to and from code points, and file bytes to UTF-8 by their byte-order
// mark. Ill-formed input never fails: each maximal ill-formed subpart becomes one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
// Surrogates and values past U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);
// The bytes with every ill-formed sequence replaced; well-formed UTF-8 comes back unchanged.
std::string SanitizeUtf8(std::string_view bytes);
// Bytes to UTF-8 by their byte-order mark (UTF-8, UTF-16 and UTF-32, either byte order), the
// mark dropped; bytes without a mark are taken as UTF-8 as they stand.
std::string DecodeTextBytes(std::string_view bytes);

}  // namespace engine
