// The level record through the JSON utility and the slot's content checks: a text it reads
// writes a text that reads back to an equal record and writes the same text again.
#include <cstdint>
#include <string>

#include "engine/io/json_utility.h"
#include "gamecore/core/level_record.h"
#include "gamecore/core/level_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  gamecore::LevelRecord record;
  try {
    record = engine::JsonUtility::FromJson<gamecore::LevelRecord>(fuzz::Text(data, size));
  } catch (const engine::JsonError&) {
    return 0;
  }
  bool sound = true;
  try {
    gamecore::LevelStore::CheckContent(record);
  } catch (const gamecore::LevelStore::DecodeError&) {
    sound = false;
  }
  const std::string text = engine::JsonUtility::ToJson(record);
  const auto back = engine::JsonUtility::FromJson<gamecore::LevelRecord>(text);
  if (engine::JsonUtility::ToJson(back) != text) fuzz::Broken("write, read, write changed the text");
  if (sound) gamecore::LevelStore::CheckContent(back);  // throws (and so fails) if the copy lost soundness
  return 0;
}
