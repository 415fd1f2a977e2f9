// The localisation reader over one table file: any bytes give the language list and each
// language's texts, or one of the reader's errors.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/io/resources.h"
#include "gamecore/foundation/localization.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::filesystem::path Root() {
  return std::filesystem::temp_directory_path() / ("tw-fuzz-localization-" + std::to_string(::getpid()));
}

// The file in the resources root the input is written into; made once per process and removed
// at exit.
const std::filesystem::path& TableFile() {
  static const std::filesystem::path file = [] {
    std::filesystem::create_directories(Root() / gamecore::Localization::kResourcesFolder);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Root(), ignored);
    });
    return Root() / gamecore::Localization::kResourcesFolder / "table.xml";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  const std::filesystem::path& file = TableFile();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  engine::Resources::Reset();
  engine::Resources::SetRoot(file.parent_path().parent_path());
  gamecore::Localization::Reset();
  try {
    gamecore::Localization::LoadLanguageList();
    for (const auto& code : gamecore::Localization::LanguageCodes()) {
      (void)gamecore::Localization::LoadTable(code);
    }
  } catch (const gamecore::XmlFormatError&) {
  } catch (const gamecore::InvalidNodeError&) {
  } catch (const gamecore::DuplicateKeyError&) {
  }
  return 0;
}
