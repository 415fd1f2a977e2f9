// The Rijndael block cipher with a 32-byte block and a 32-byte key (8 columns, 14 rounds).
// This is not AES, whose block is 16 bytes, and common crypto libraries do not offer it; the
// text form of the string cipher needs it.
//
// Two implementations give the same blocks: a portable table-driven one, and one on the CPU's
// AES instructions (two AES rounds per Rijndael-256 round, with the bytes moved between the two
// halves beforehand so that AES's row shifts add up to Rijndael-256's). The build carries no
// host-specific flags: the instructions are chosen at run time when the CPU has them.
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

  enum class Implementation { Portable, AesInstructions };
  // Whether this CPU has the AES instructions (and the byte shuffles the rounds need).
  static bool HasAesInstructions();
  // AesInstructions where the CPU has them, else Portable.
  static Implementation Fastest();

  // With AesInstructions on a CPU without them, the portable implementation runs.
  explicit Rijndael256(std::span<const std::uint8_t, kKeySize> key, Implementation implementation = Fastest());
  ~Rijndael256();
  Rijndael256(const Rijndael256&) = delete;
  Rijndael256& operator=(const Rijndael256&) = delete;

  // One block; in and out may be the same memory.
  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  Implementation Uses() const { return implementation_; }

 private:
  static constexpr int kColumns = 8;
  static constexpr int kRounds = 14;
  static constexpr int kWords = kColumns * (kRounds + 1);

  std::array<std::uint32_t, kWords> encryptKeys_{};
  // The decryption keys of the equivalent inverse cipher: reversed, with InvMixColumns applied
  // to the inner rounds.
  std::array<std::uint32_t, kWords> decryptKeys_{};
  Implementation implementation_ = Implementation::Portable;
};

}  // namespace gamecore
