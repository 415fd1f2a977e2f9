// Password-based encryption in the two stored forms. Both layouts are storage formats:
//
// Byte form (the progress file's values): PBKDF2-HMAC-SHA1, 1000 iterations, over the UTF-8
// pass phrase and the build's fixed 15-byte salt gives 48 bytes: key (0..31) and vector
// (32..47) of AES-256-CBC with ISO 10126 padding (random filler, the last byte is the pad
// length 1..16). The output is the ciphertext only, the plain length rounded up to the next
// multiple of 16.
//
// Text form (level slots, account values): Base64 (standard, padded, no line breaks) of
// salt (32 random bytes) || vector (32 random bytes) || ciphertext, where the ciphertext is
// Rijndael with a 32-byte block and the first 32 bytes of PBKDF2-HMAC-SHA1 (1000 iterations,
// that salt) as key, CBC, PKCS#7 padding, over the text's UTF-8 bytes.
//
// Keys are derived anew on every call. Errors (bad Base64, too short, not whole blocks, bad
// padding from a wrong pass phrase) throw CipherError. No shared state: any thread.
#pragma once

#include <openssl/types.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gamecore {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringCipher {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The byte form's cipher with its key and vector set.
  class ByteCipher {
   public:
    ~ByteCipher();
    ByteCipher(const ByteCipher&) = delete;
    ByteCipher& operator=(const ByteCipher&) = delete;
    ByteCipher(ByteCipher&&) noexcept;
    ByteCipher& operator=(ByteCipher&&) = delete;

    Bytes Encrypt(std::span<const std::uint8_t> plain) const;
    Bytes Decrypt(std::span<const std::uint8_t> cipher) const;

   private:
    friend class StringCipher;
    ByteCipher() = default;
    std::array<std::uint8_t, 32> key_{};
    std::array<std::uint8_t, 16> vector_{};
  };

  // With the build's salt (BuildSecrets::ByteFormSalt).
  static Bytes EncryptBytes(std::span<const std::uint8_t> plain, std::string_view passPhrase);
  static Bytes DecryptBytes(std::span<const std::uint8_t> cipher, std::string_view passPhrase);
  static ByteCipher CreateByteCipher(std::string_view passPhrase);
  // With a salt of the caller's (tests).
  static Bytes EncryptBytes(std::span<const std::uint8_t> plain, std::string_view passPhrase,
                            std::span<const std::uint8_t> salt);
  static Bytes DecryptBytes(std::span<const std::uint8_t> cipher, std::string_view passPhrase,
                            std::span<const std::uint8_t> salt);
  static ByteCipher CreateByteCipher(std::string_view passPhrase, std::span<const std::uint8_t> salt);

  static std::string EncryptText(std::string_view plainText, std::string_view passPhrase);
  // Bytes that are not UTF-8 decode to U+FFFD.
  static std::string DecryptText(std::string_view base64Text, std::string_view passPhrase);

  static std::array<std::uint8_t, 32> RandomBytes32();
  // SHA-256 of the text's UTF-8 bytes as lowercase hexadecimal.
  static std::string Sha256Hex(std::string_view text);
  static std::string HashToHex(const EVP_MD* hash, std::string_view text);

  static constexpr int kIterations = 1000;
};

}  // namespace gamecore
