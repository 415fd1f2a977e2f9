// The editor panels' text clean-up: white space cut from both ends.
#pragma once

#include <string>
#include <string_view>

namespace gamecore {

inline std::string TrimWhiteSpace(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace gamecore
