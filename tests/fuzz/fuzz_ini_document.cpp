// The INI document: any text loads, every typed read answers, and a save writes a text that
// reads back to the same values, which a second save leaves as it is.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "gamecore/foundation/ini_document.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  gamecore::IniDocument document;
  document.LoadFromText(std::string(fuzz::Text(data, size)));
  for (const auto& [section, keys] : document.Values()) {
    for (const auto& [key, value] : keys) {
      (void)document.GetInt(section, key, 0);
      (void)document.GetFloat(section, key, 0.0f);
      (void)document.GetBool(section, key, false);
      (void)document.GetBytes(section, key, std::nullopt);
    }
  }
  // A write into an existing section and into a new one, then the save merges them in.
  std::string first;
  if (!document.Values().empty()) first = document.Values().begin()->first;
  if (first.find_first_of("\r\n") == std::string::npos) document.SetInt(first, "fuzzKey", 7);
  document.SetString("fuzz section", "fuzz key", "value");
  document.Save();
  const std::string saved = document.Text().value_or("");

  gamecore::IniDocument again;
  again.LoadFromText(saved);
  if (again.GetString("fuzz section", "fuzz key", "") != "value") fuzz::Broken("a saved value did not read back");
  again.SetString("fuzz section", "fuzz key", "value");
  again.Save();
  if (again.Text().value_or("") != saved) fuzz::Broken("a second save changed the text");
  return 0;
}
