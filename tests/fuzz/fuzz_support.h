// What every fuzz target shares: a silent log, and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

// Readers warn about bad input through the log; the fuzzer runs millions of inputs, so the
// lines go nowhere.
class SilentLog : public engine::LogHandler {
 public:
  void Handle(const engine::LogMessage&, const engine::Object*) override {}
};

inline void SilenceLog() {
  static const bool done = [] {
    engine::Debug::SetLogHandler(std::make_shared<SilentLog>());
    return true;
  }();
  (void)done;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A property of the reader that does not hold: reported and turned into a crash, so the input
// is kept like any other fault.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
