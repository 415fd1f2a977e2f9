// The build's secrets, taken from compile definitions that only this file receives.
#include "gamecore/foundation/build_secrets.h"

#include <stdexcept>
#include <string_view>

#if !defined(TW_BYTE_FORM_SALT_HEX) || !defined(TW_PROGRESS_PASS_PHRASE) || !defined(TW_LEVEL_STORE_PASS_PHRASE) || \
    !defined(TW_ERROR_REPORT_URL)
#error "the build secrets are set by gamecore/foundation/CMakeLists.txt"
#endif

namespace gamecore {
namespace {

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; 'b' is 1 + 10 = 11.
constexpr int HexValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

constexpr std::array<std::uint8_t, BuildSecrets::kByteFormSaltSize> ParseSalt(std::string_view hex) {
  std::array<std::uint8_t, BuildSecrets::kByteFormSaltSize> salt{};
  // The length is tested first, so the loop's reads at 2 * i and 2 * i + 1 stay inside the text.
  // In a constant expression, reaching a throw is a compile error.
  if (hex.size() != 2 * salt.size()) throw std::logic_error("the byte-form salt must be 30 hexadecimal digits");
  for (std::size_t i = 0; i < salt.size(); ++i) {
    const int high = HexValue(hex[2 * i]);
    const int low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) throw std::logic_error("the byte-form salt must be hexadecimal");
    // The first digit of a pair is the high half: "a7" gives 10 * 16 + 7 = 167.
    salt[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return salt;
}

// Checked while compiling: a bad salt fails the build.
constexpr auto kSalt = ParseSalt(TW_BYTE_FORM_SALT_HEX);

}  // namespace

const std::array<std::uint8_t, BuildSecrets::kByteFormSaltSize>& BuildSecrets::ByteFormSalt() { return kSalt; }

const std::string& BuildSecrets::ProgressPassPhrase() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and code that runs during static initialization can call this too.
  static const std::string phrase = TW_PROGRESS_PASS_PHRASE;
  return phrase;
}

const std::string& BuildSecrets::LevelStorePassPhrase() {
  static const std::string phrase = TW_LEVEL_STORE_PASS_PHRASE;
  return phrase;
}

const std::string& BuildSecrets::ErrorReportUrl() {
  static const std::string url = TW_ERROR_REPORT_URL;
  return url;
}

}  // namespace gamecore
