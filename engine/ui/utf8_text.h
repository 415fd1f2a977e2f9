// UTF-8 text as code points, for UI text that counts characters.
#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// Invalid bytes decode as U+FFFD each.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

}  // namespace engine::ui
