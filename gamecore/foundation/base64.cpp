/*
 * Turns bytes into Base64 text with OpenSSL's EVP_EncodeBlock, sizing the buffer beforehand and
 * trimming it afterwards.
 */
#include "gamecore/foundation/base64.h"

#include <openssl/evp.h>

namespace gamecore {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // The extra character takes the closing NUL that the encoder writes: 4 bytes need 8 + 1.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace gamecore
