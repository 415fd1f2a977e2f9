// StringCipher: the two stored layouts, fresh salts, wrong pass phrases and damaged input.
#include "gamecore/foundation/string_cipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <string>
#include <vector>

#include "gamecore/foundation/build_secrets.h"

namespace gamecore {
namespace {

using Bytes = StringCipher::Bytes;

// The tests' own salt, so no test depends on the build's secret.
constexpr std::array<std::uint8_t, 15> kTestSalt = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Checks the two stored forms of StringCipher by encrypting, decrypting and measuring sizes. The
// text form carries its own salt and vector in front of the ciphertext, so one pass phrase is
// enough to read it back. The byte form stores ciphertext alone, and the caller must hand the same
// salt to both directions. Failed decryption is accepted in two shapes, a CipherError or a result
// that differs from the plain text, because a wrong key can by chance yield valid padding.
TEST(StringCipher, TextFormLayoutAndFreshness) {
  const std::string empty = StringCipher::EncryptText("", "phrase");
  EXPECT_EQ(empty.size(), 128u);  // Base64 of 32 + 32 + one 32-byte padding block
  EXPECT_EQ(StringCipher::DecryptText(empty, "phrase"), "");

  const std::string text = "Grüße, 世界 — level 7 {\"a\":1}";
  const std::string a = StringCipher::EncryptText(text, "account name");
  const std::string b = StringCipher::EncryptText(text, "account name");
  EXPECT_NE(a, b);
  EXPECT_EQ(StringCipher::DecryptText(a, "account name"), text);
  EXPECT_EQ(StringCipher::DecryptText(b, "account name"), text);
  // The Base64 is one unbroken line, although the reader accepts line breaks (see the wrapped copy
  // below).
  EXPECT_EQ(a.find('\n'), std::string::npos);

  // Block boundaries: 31, 32 and 33 bytes take one, two and two blocks.
  for (const auto& [length, blocks] : std::vector<std::pair<std::size_t, std::size_t>>{{31, 1}, {32, 2}, {33, 2}}) {
    const std::string plain(length, 'x');
    const std::string encrypted = StringCipher::EncryptText(plain, "p");
    // Salt and vector take 64 bytes and Base64 turns each started group of 3 bytes into 4
    // characters. For 31 bytes that is 96 stored bytes and 128 characters; for 32 it is 128 bytes
    // and 4 * 43 = 172 characters.
    EXPECT_EQ(encrypted.size(), 4 * ((64 + 32 * blocks + 2) / 3)) << length;
    EXPECT_EQ(StringCipher::DecryptText(encrypted, "p"), plain);
  }
  // White space inside the Base64 is ignored.
  std::string wrapped = a;
  wrapped.insert(40, "\r\n ");
  EXPECT_EQ(StringCipher::DecryptText(wrapped, "account name"), text);
}

TEST(StringCipher, ByteFormLayout) {
  // Padding adds at least one byte, so a plain text that fills its 16-byte block grows by a whole
  // block: 15 gives 16, but 16 gives 32.
  for (const auto& [length, expected] : std::vector<std::pair<std::size_t, std::size_t>>{{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}}) {
    const Bytes plain(length, 0xAB);
    const Bytes cipher = StringCipher::EncryptBytes(plain, "progress", kTestSalt);
    EXPECT_EQ(cipher.size(), expected) << length;
    EXPECT_EQ(StringCipher::DecryptBytes(cipher, "progress", kTestSalt), plain);
  }

  // Key and vector are the 48 PBKDF2 bytes; the last plain byte is the pad length (ISO 10126).
  const Bytes plain = {'h', 'e', 'l', 'l', 'o'};
  const Bytes cipher = StringCipher::EncryptBytes(plain, "progress", kTestSalt);
  std::array<std::uint8_t, 48> derived{};
  // Derives the key material independently of StringCipher, so a change of hash, round count or
  // byte order fails here even if encrypting and decrypting still agree with each other.
  ASSERT_EQ(PKCS5_PBKDF2_HMAC("progress", 8, kTestSalt.data(), 15, 1000, EVP_sha1(), 48, derived.data()), 1);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // The first 32 derived bytes are the AES-256 key, the following 16 the vector.
  ASSERT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, derived.data(), derived.data() + 32), 1);
  // OpenSSL's own padding check expects PKCS#7, where each pad byte holds the length. ISO 10126
  // fixes just the last byte, so the check must be off or the final call could fail.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  // One block more than the 16 bytes of ciphertext, since EVP_DecryptUpdate may need room for an
  // extra block.
  Bytes out(32);
  int n = 0;
  int m = 0;
  ASSERT_EQ(EVP_DecryptUpdate(ctx, out.data(), &n, cipher.data(), static_cast<int>(cipher.size())), 1);
  ASSERT_EQ(EVP_DecryptFinal_ex(ctx, out.data() + n, &m), 1);
  EVP_CIPHER_CTX_free(ctx);
  ASSERT_EQ(n + m, 16);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), plain);
  // Five plain bytes leave 16 - 5 = 11 bytes of padding; the ten filler bytes before this one are
  // not compared.
  EXPECT_EQ(out[15], 11);

  // The build's own salt works the same way.
  EXPECT_EQ(StringCipher::DecryptBytes(StringCipher::EncryptBytes(plain, "x"), "x"), plain);
  EXPECT_EQ(BuildSecrets::ByteFormSalt().size(), 15u);
}

TEST(StringCipher, WrongPassPhraseNeverGivesTheText) {
  const std::string text = "the saved level record";
  const std::string encrypted = StringCipher::EncryptText(text, "right");
  int paddingErrors = 0;
  for (int i = 0; i < 40; ++i) {
    try {
      EXPECT_NE(StringCipher::DecryptText(encrypted, "wrong " + std::to_string(i)), text);
    } catch (const CipherError& error) {
      EXPECT_NE(std::string(error.what()).find("padding"), std::string::npos);
      ++paddingErrors;
    }
  }
  // A wrong key leaves a practically random last block that seldom ends in valid padding. The
  // bound of 30 out of 40 leaves room for chance hits, as the fresh salt makes each run different.
  EXPECT_GT(paddingErrors, 30);

  const Bytes plain = {1, 2, 3, 4, 5, 6, 7, 8};
  const Bytes cipher = StringCipher::EncryptBytes(plain, "right", kTestSalt);
  for (int i = 0; i < 40; ++i) {
    try {
      // No count of errors is required here: a pad check that can look at the last byte alone
      // accepts 16 of 256 values, so about one wrong key in 16 returns bytes instead of throwing.
      EXPECT_NE(StringCipher::DecryptBytes(cipher, "wrong " + std::to_string(i), kTestSalt), plain);
    } catch (const CipherError&) {
    }
  }
}

TEST(StringCipher, DamagedInputGivesClearErrors) {
  const std::string encrypted = StringCipher::EncryptText("some text", "p");
  struct Case {
    std::string text;
    const char* message;
  };
  // The full text is 128 characters for 96 bytes. Dropping 4 characters leaves 93 bytes, and 93 -
  // 64 = 29 is no whole 32-byte block; 84 characters are 63 bytes, one short of salt and vector.
  const std::vector<Case> cases = {
      {encrypted.substr(0, encrypted.size() - 1), "Base64"},
      {encrypted.substr(0, encrypted.size() - 4), "whole number"},
      {encrypted.substr(0, 84), "too short"},
      {"not base64 at all!", "Base64"},
      {"", "too short"},
      {"QUJD=A==", "Base64"},
  };
  for (const Case& c : cases) {
    try {
      StringCipher::DecryptText(c.text, "p");
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const CipherError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // A flipped byte anywhere (salt, vector or ciphertext) never gives the text back.
  const std::string plain = "a flipped byte";
  const std::string original = StringCipher::EncryptText(plain, "p");
  // Four characters carry three bytes, so position 0 falls in the salt, 50 in the vector (byte
  // 37), and 90 (byte 67) and size - 5 (byte 92) in the ciphertext.
  for (const std::size_t position : {std::size_t{0}, std::size_t{50}, std::size_t{90}, original.size() - 5}) {
    std::string flipped = original;
    // The replacement differs from the old character and stays in the Base64 alphabet, so the
    // damage gets past the decoding step.
    flipped[position] = flipped[position] == 'A' ? 'B' : 'A';
    try {
      EXPECT_NE(StringCipher::DecryptText(flipped, "p"), plain) << position;
    } catch (const CipherError&) {
    }
  }

  // Neither 15 bytes nor none can be a valid byte form, because even an empty plain text encrypts
  // to 16.
  EXPECT_THROW(StringCipher::DecryptBytes(Bytes(15, 0), "p", kTestSalt), CipherError);
  EXPECT_THROW(StringCipher::DecryptBytes(Bytes{}, "p", kTestSalt), CipherError);
}

TEST(StringCipher, HashAndRandomBytes) {
  EXPECT_EQ(StringCipher::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(StringCipher::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_NE(StringCipher::RandomBytes32(), StringCipher::RandomBytes32());
}

}  // namespace
}  // namespace gamecore
