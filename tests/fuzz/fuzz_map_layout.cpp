// The layout reader: any text is read as a layout of version 0 to 8, upgraded to the current
// version and checked; a layout it accepts writes a text that reads back to the same layout.
#include <cstdint>
#include <string>

#include "engine/io/json_utility.h"
#include "gamecore/board/map_layout_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  const auto result = gamecore::MapLayoutReader::Read(fuzz::Text(data, size), "fuzz");
  if (!result) return 0;
  const std::string text = engine::JsonUtility::ToJson(result->layout);
  const auto back = gamecore::MapLayoutReader::Read(text, "fuzz");
  if (!back) fuzz::Broken("a layout the reader accepted does not read back");
  if (back->upgraded) fuzz::Broken("a written layout reads as an older version");
  if (engine::JsonUtility::ToJson(back->layout) != text) fuzz::Broken("write, read, write changed the text");
  return 0;
}
