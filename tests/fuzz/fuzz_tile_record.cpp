// One stored tile through the JSON utility: a text it reads writes a text that reads back to the
// same record and writes the same text again.
#include <cstdint>
#include <string>

#include "engine/io/json_utility.h"
#include "gamecore/board/tile_save_record.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  gamecore::TileSaveRecord record;
  try {
    record = engine::JsonUtility::FromJson<gamecore::TileSaveRecord>(fuzz::Text(data, size));
  } catch (const engine::JsonError&) {
    return 0;
  }
  const std::string text = engine::JsonUtility::ToJson(record);
  const std::string again =
      engine::JsonUtility::ToJson(engine::JsonUtility::FromJson<gamecore::TileSaveRecord>(text));
  if (again != text) fuzz::Broken("write, read, write changed the text");
  return 0;
}
