// The player's input-script parser: any text gives a script or an error text, never both, and a
// script's events come in frame order.
#include <cstdint>
#include <string>

#include "player/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  std::string error;
  const auto script = player::InputScript::Parse(fuzz::Text(data, size), error);
  if (script.has_value() == !error.empty()) fuzz::Broken("a script and an error, or neither");
  if (!script) return 0;
  long long frame = 0;
  for (const auto& event : script->Events()) {
    if (event.frame < frame) fuzz::Broken("events out of frame order");
    frame = event.frame;
  }
  return 0;
}
