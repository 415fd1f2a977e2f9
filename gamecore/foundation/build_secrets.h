// Secrets of the build: the byte-form cipher's fixed salt and the fixed pass phrases of the
// progress file and the level store. Their values come from the build configuration (CMake
// cache values TW_BYTE_FORM_SALT_HEX, TW_PROGRESS_PASS_PHRASE and TW_LEVEL_STORE_PASS_PHRASE)
// and reach only build_secrets.cpp. Never log them and never store them in a settings file;
// files written with one set cannot be read with another. Beside them, the build's one endpoint
// setting, TW_ERROR_REPORT_URL (empty by default: no reports are sent).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gamecore {

class BuildSecrets {
 public:
  static constexpr std::size_t kByteFormSaltSize = 15;

  static const std::array<std::uint8_t, kByteFormSaltSize>& ByteFormSalt();
  static const std::string& ProgressPassPhrase();
  static const std::string& LevelStorePassPhrase();
  static const std::string& ErrorReportUrl();
};

}  // namespace gamecore
