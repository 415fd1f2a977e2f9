// The level-slot text decoder, layer by layer. The first byte picks the layer the rest of the
// input stands for; layers below the cipher are wrapped by the game's own encoders first, so
// every input reaches the decoder as a slot text:
//   0  the slot text itself (cipher, then Base64, gzip, JSON, record checks);
//   1  the text inside the cipher (Base64 of a gzip stream);
//   2  the gzip stream;
//   3  the JSON text of the record.
// The decoder must give a record, none, or a DecodeError; a record it gives encodes to a text it
// decodes to the same record.
#include <openssl/evp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json_utility.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/string_cipher.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  if (size == 0) return 0;
  const std::string& pass = gamecore::BuildSecrets::LevelStorePassPhrase();
  const std::string rest(fuzz::Text(data + 1, size - 1));
  std::string slotText;
  try {
    switch (data[0] % 4) {
      case 0: slotText = rest; break;
      case 1: slotText = gamecore::StringCipher::EncryptText(rest, pass); break;
      case 2:
        slotText = gamecore::StringCipher::EncryptText(Base64(std::vector<std::uint8_t>(rest.begin(), rest.end())), pass);
        break;
      default:
        slotText = gamecore::StringCipher::EncryptText(Base64(gamecore::LevelStore::Compress(rest)), pass);
        break;
    }
  } catch (const gamecore::CipherError&) {
    return 0;  // the cipher takes UTF-8 text only
  }
  std::optional<gamecore::LevelRecord> record;
  try {
    record = gamecore::LevelStore::DecodeSlotText(slotText, pass);
  } catch (const gamecore::LevelStore::DecodeError&) {
    return 0;
  }
  if (!record) return 0;
  const auto back = gamecore::LevelStore::DecodeSlotText(gamecore::LevelStore::EncodeForStorage(*record, pass), pass);
  if (!back || engine::JsonUtility::ToJson(*back) != engine::JsonUtility::ToJson(*record)) {
    fuzz::Broken("a decoded record does not survive encoding and decoding");
  }
  return 0;
}
