// Rijndael-256: published known-answer vectors, and an independent implementation (libmcrypt's
// "rijndael-256") on random inputs, block by block and through the whole text form.
#include "gamecore/foundation/rijndael256.h"

#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "gamecore/foundation/string_cipher.h"

namespace gamecore {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the cipher on single 32-byte blocks against fixed vectors and libmcrypt, then checks
// StringCipher's base64 text form in both directions, with OpenSSL deriving the key. Encrypt and
// Decrypt take their code path from the file-level variable implementation, so a test loops over
// Implementations() and assigns it before calling them. The random generators have fixed seeds, so
// a failing index names the same input on each run.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  // Two digits make one byte; the bound i + 1 leaves out a single digit at the end.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

Bytes RandomBytes(std::mt19937& generator, std::size_t size) {
  Bytes bytes(size);
  // The generator yields 32 bits, of which the cast keeps the lowest 8.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
  return bytes;
}

// libmcrypt over a whole buffer in the given mode; the buffer length is a multiple of 32.
Bytes Mcrypt(const char* mode, bool encrypt, Bytes key, Bytes vector, Bytes data) {
  // The library's parameters are not const, hence the casts. It also works in place, which is why
  // the buffers are taken by value and data is returned.
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>(mode), nullptr);
  EXPECT_TRUE(td != nullptr);
  EXPECT_EQ(mcrypt_enc_get_block_size(td), 32);
  // An empty vector is passed as null, as for ECB, which has no chaining to start.
  EXPECT_EQ(mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), vector.empty() ? nullptr : vector.data()), 0);
  if (encrypt) {
    mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
  } else {
    mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
  }
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

using Implementation = Rijndael256::Implementation;
// Both implementations where the CPU has the AES instructions, else the portable one alone.
std::vector<Implementation> Implementations() {
  std::vector<Implementation> all{Implementation::Portable};
  // The instruction path is listed only after the CPU check, so no test runs instructions the
  // machine lacks.
  if (Rijndael256::HasAesInstructions()) all.push_back(Implementation::AesInstructions);
  return all;
}
// Keeps the value the last loop gave it, so a test that calls Encrypt or Decrypt has to assign it
// first.
Implementation implementation = Implementation::Portable;

Bytes Encrypt(const Bytes& key, const Bytes& block) {
  // The span has a fixed extent and does not check the vector, so key must hold at least 32 bytes.
  const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32), implementation);
  Bytes out(32);
  cipher.EncryptBlock(block.data(), out.data());
  return out;
}

Bytes Decrypt(const Bytes& key, const Bytes& block) {
  const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32), implementation);
  Bytes out(32);
  cipher.DecryptBlock(block.data(), out.data());
  return out;
}

TEST(Rijndael256, KnownAnswerVectors) {
  struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  // 256-bit block and key: the designers' book (the all-zero block under the all-zero key,
  // then that result encrypted again) and Gladman's vector set.
  const Vector vectors[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
       "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
       "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
      {"0000000000000000000000000000000000000000000000000000000000000000",
       "0000000000000000000000000000000000000000000000000000000000000000",
       "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
      {"0000000000000000000000000000000000000000000000000000000000000000",
       "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3",
       "9843e807319c32ad1ea3935ef56a2ba96e4bf19c30e47d88a2b97cbbf2e159e7"},
  };
  for (const Implementation each : Implementations()) {
    implementation = each;
    // Both directions are checked for each vector, since decryption could be wrong while
    // encryption matches.
    for (const Vector& v : vectors) {
      EXPECT_EQ(Encrypt(FromHex(v.key), FromHex(v.plain)), FromHex(v.cipher)) << v.key;
      EXPECT_EQ(Decrypt(FromHex(v.key), FromHex(v.cipher)), FromHex(v.plain)) << v.key;
    }
  }
}

TEST(Rijndael256, MatchesAnIndependentImplementationOnRandomBlocks) {
  for (const Implementation each : Implementations()) {
    implementation = each;
    // Seeded anew for each implementation, so both see the same 300 keys and blocks.
    std::mt19937 generator(2024);
    for (int i = 0; i < 300; ++i) {
      const Bytes key = RandomBytes(generator, 32);
      const Bytes block = RandomBytes(generator, 32);
      // ECB over a single block is the bare block transform, so it compares directly with
      // EncryptBlock.
      const Bytes expected = Mcrypt("ecb", true, key, {}, block);
      ASSERT_EQ(Encrypt(key, block), expected) << i << (each == Implementation::Portable ? " portable" : " AES");
      ASSERT_EQ(Decrypt(key, expected), block) << i << (each == Implementation::Portable ? " portable" : " AES");
    }
  }
}

TEST(Rijndael256, RunsOnTheAesInstructionsWhereTheCpuHasThem) {
  const Bytes key(32, 7);
  // Without a second argument the cipher picks the implementation itself, and the expected one
  // therefore depends on the CPU.
  const Rijndael256 fastest(std::span<const std::uint8_t, 32>(key.data(), 32));
  const Rijndael256 portable(std::span<const std::uint8_t, 32>(key.data(), 32), Implementation::Portable);
  EXPECT_EQ(fastest.Uses(), Rijndael256::HasAesInstructions() ? Implementation::AesInstructions : Implementation::Portable);
  EXPECT_EQ(portable.Uses(), Implementation::Portable);
}

// The text form decrypted by the independent implementation: salt and vector from the layout,
// the key from PBKDF2, CBC, then the PKCS#7 padding.
TEST(Rijndael256, TextFormDecryptsIndependently) {
  std::mt19937 generator(7);
  for (int i = 0; i < 40; ++i) {
    std::string text;
    // Lengths run from 0 to 199, so empty texts and texts that fill whole blocks can occur.
    const std::size_t length = generator() % 200;
    for (std::size_t k = 0; k < length; ++k) text.push_back(static_cast<char>('a' + generator() % 26));
    const std::string phrase = "phrase " + std::to_string(i);
    const std::string encrypted = StringCipher::EncryptText(text, phrase);

    Bytes data(encrypted.size());
    const int decoded = EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(encrypted.data()),
                                        static_cast<int>(encrypted.size()));
    ASSERT_GT(decoded, 0);
    // EVP_DecodeBlock counts the bytes that "=" stands for as zeros. For a 128-byte layout the
    // text is 172 characters with one "=", the call returns 129, and one byte is cut off. Left in
    // place, it would make the body no multiple of 32.
    data.resize(static_cast<std::size_t>(decoded) - (encrypted.ends_with("==") ? 2 : encrypted.ends_with("=") ? 1 : 0));
    // The layout is 32 bytes of salt, 32 bytes of vector, then the cipher text.
    const Bytes salt(data.begin(), data.begin() + 32);
    const Bytes vector(data.begin() + 32, data.begin() + 64);
    const Bytes body(data.begin() + 64, data.end());
    Bytes key(32);
    // Hash, iteration count and key length must equal those in StringCipher, or the key differs
    // and the padding checks below fail.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt.data(), 32, 1000, EVP_sha1(), 32, key.data()), 1);
    Bytes plain = Mcrypt("cbc", false, key, vector, body);
    // The last byte gives the padding length. A text of 64 characters gets a whole extra block, so
    // 32 is valid and 0 is not. The range is asserted before pad is subtracted from the size.
    const std::size_t pad = plain.back();
    ASSERT_GE(pad, 1u);
    ASSERT_LE(pad, 32u);
    ASSERT_EQ(plain.size() - pad, text.size());
    EXPECT_EQ(std::string(plain.begin(), plain.end() - static_cast<std::ptrdiff_t>(pad)), text);
  }
}

// A text form made by the independent implementation decrypts, and bytes that are not UTF-8
// come back as U+FFFD.
TEST(Rijndael256, IndependentCipherTextDecrypts) {
  // Salt and vector are chosen here, so DecryptText can succeed only by taking them from the
  // layout.
  const Bytes salt(32, 0x11);
  const Bytes vector(32, 0x22);
  const std::string phrase = "shared";
  Bytes key(32);
  ASSERT_EQ(PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt.data(), 32, 1000, EVP_sha1(), 32, key.data()), 1);
  Bytes plain = {'o', 'k', 0xFF, 'x', 0xE2, 0x82};  // a stray byte and a cut-off sequence
  // Six bytes of text leave 26 to fill the block, and PKCS#7 fills them with the value 26.
  plain.resize(32, 26);
  const Bytes body = Mcrypt("cbc", true, key, vector, plain);
  Bytes layout = salt;
  layout.insert(layout.end(), vector.begin(), vector.end());
  layout.insert(layout.end(), body.begin(), body.end());
  // 96 bytes encode to 128 characters, and EVP_EncodeBlock also writes a terminating zero, hence
  // the extra one. The returned length excludes it, so the resize drops it.
  std::string base64(4 * ((layout.size() + 2) / 3) + 1, '\0');
  base64.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), layout.data(),
                                                         static_cast<int>(layout.size()))));
  // The cut-off pair E2 82 becomes one replacement character, not one for each byte.
  EXPECT_EQ(StringCipher::DecryptText(base64, phrase), "ok\xEF\xBF\xBDx\xEF\xBF\xBD");
}

}  // namespace
}  // namespace gamecore
