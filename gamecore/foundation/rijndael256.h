// The Rijndael block cipher with a 32-byte block and a 32-byte key (8 columns, 14 rounds).
// This is not AES, whose block is 16 bytes, and common crypto libraries do not offer it; the
// text form of the string cipher needs it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gamecore {

class Rijndael256 {
 public:
  static constexpr std::size_t kBlockSize = 32;
  static constexpr std::size_t kKeySize = 32;

  explicit Rijndael256(std::span<const std::uint8_t, kKeySize> key);
  ~Rijndael256();
  Rijndael256(const Rijndael256&) = delete;
  Rijndael256& operator=(const Rijndael256&) = delete;

  // One block; in and out may be the same memory.
  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

 private:
  static constexpr int kColumns = 8;
  static constexpr int kRounds = 14;
  static constexpr int kWords = kColumns * (kRounds + 1);

  std::array<std::uint32_t, kWords> encryptKeys_{};
  // The decryption keys of the equivalent inverse cipher: reversed, with InvMixColumns applied
  // to the inner rounds.
  std::array<std::uint32_t, kWords> decryptKeys_{};
};

}  // namespace gamecore
