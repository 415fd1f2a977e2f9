// Rijndael-256 with table lookups. A column is a 32-bit word with row 0 in the low byte; with 8
// columns the rows shift by 1, 3 and 4 places.
#include "gamecore/foundation/rijndael256.h"

#include <openssl/crypto.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Encrypts and decrypts single 32-byte blocks under a 32-byte key, by lookup tables built at
// compile time or, on x86, by AES instructions. The constructor settles which path an object uses
// and expands the key into two schedules, one per direction; the block methods then only read
// them. Both paths use the same schedules and must give the same bytes. Decryption runs its rounds
// in the same shape as encryption, which works because its schedule is reversed and its inner keys
// are already column-mixed.
#define TW_RIJNDAEL_AES_INSTRUCTIONS 1
#endif

namespace gamecore {
namespace {

// Doubling in GF(2^8): when the top bit is shifted out, the cast drops it and 0x1B folds it back
// in, so 0x80 becomes 0x1B.
constexpr std::uint8_t Times2(std::uint8_t x) {
  return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0x00));
}

// Shift-and-add multiplication with XOR as the addition. Multiply(0x57, 3) adds 0x57 and its
// double 0xAE, giving 0xF9.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  std::uint8_t result = 0;
  while (b != 0) {
    if ((b & 1) != 0) result ^= a;
    a = Times2(a);
    b >>= 1;
  }
  return result;
}

struct Tables {
  std::uint8_t sbox[256];
  std::uint8_t inverseSbox[256];
  std::uint32_t encrypt[4][256];
  std::uint32_t decrypt[4][256];
};

// Building words by shifts fixes row 0 in the low byte whatever the byte order of the host.
constexpr std::uint32_t Pack(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return std::uint32_t{b0} | (std::uint32_t{b1} << 8) | (std::uint32_t{b2} << 16) | (std::uint32_t{b3} << 24);
}

constexpr std::uint32_t RotateLeft8(std::uint32_t w) { return (w << 8) | (w >> 24); }

constexpr Tables MakeTables() {
  Tables t{};
  // The S-box: the multiplicative inverse in GF(2^8) followed by the affine map.
  for (int x = 0; x < 256; ++x) {
    // Zero has no inverse and keeps 0, so its S-box value is just the constant 0x63.
    std::uint8_t inverse = 0;
    if (x != 0) {
      for (int y = 1; y < 256; ++y) {
        if (Multiply(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
          inverse = static_cast<std::uint8_t>(y);
          break;
        }
      }
    }
    std::uint8_t s = inverse;
    std::uint8_t r = inverse;
    // XORs the inverse with its rotations by 1 to 4 bits. For x = 1 that is 1 ^ 2 ^ 4 ^ 8 ^ 16 =
    // 0x1F, and the constant below makes it 0x7C.
    for (int i = 0; i < 4; ++i) {
      r = static_cast<std::uint8_t>((r << 1) | (r >> 7));
      s ^= r;
    }
    s ^= 0x63;
    t.sbox[x] = s;
    t.inverseSbox[s] = static_cast<std::uint8_t>(x);
  }
  // Column contributions of one input byte per row: MixColumns rows (2 3 1 1) rotated, and
  // InvMixColumns rows (14 11 13 9) rotated.
  for (int x = 0; x < 256; ++x) {
    // This needs the complete inverse S-box, which the loop above fills out of order, so the two
    // loops can't be merged.
    const std::uint8_t s = t.sbox[x];
    const std::uint32_t e = Pack(Multiply(s, 2), s, s, Multiply(s, 3));
    const std::uint8_t i = t.inverseSbox[x];
    const std::uint32_t d = Pack(Multiply(i, 14), Multiply(i, 9), Multiply(i, 13), Multiply(i, 11));
    t.encrypt[0][x] = e;
    t.decrypt[0][x] = d;
    for (int k = 1; k < 4; ++k) {
      // Table k serves a byte in row k. Moving the byte down one row rotates its contribution by
      // one byte, so the first table yields the other three.
      t.encrypt[k][x] = RotateLeft8(t.encrypt[k - 1][x]);
      t.decrypt[k][x] = RotateLeft8(t.decrypt[k - 1][x]);
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

constexpr int kShift1 = 1;
constexpr int kShift2 = 3;
constexpr int kShift3 = 4;

std::uint32_t Byte(std::uint32_t w, int row) { return (w >> (8 * row)) & 0xFF; }

std::uint32_t SubWord(std::uint32_t w) {
  return Pack(kTables.sbox[Byte(w, 0)], kTables.sbox[Byte(w, 1)], kTables.sbox[Byte(w, 2)], kTables.sbox[Byte(w, 3)]);
}

std::uint32_t LoadWord(const std::uint8_t* p) { return Pack(p[0], p[1], p[2], p[3]); }

void StoreWord(std::uint32_t w, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
  p[2] = static_cast<std::uint8_t>(w >> 16);
  p[3] = static_cast<std::uint8_t>(w >> 24);
}

#if TW_RIJNDAEL_AES_INSTRUCTIONS
// The byte moves before each pair of AES rounds. The state's byte 4c + r is column c, row r;
// the low half holds columns 0-3, the high half 4-7. AES shifts row r of a half by r columns
// (left to encrypt, right to decrypt); Rijndael-256 shifts row r of the whole state by 0, 1, 3
// or 4 columns. Each half is built from bytes of both halves (two shuffles, one OR) so that
// after AES's shift it holds the columns Rijndael-256's shift would give it.
struct ShuffleMasks {
  alignas(16) std::uint8_t fromLow[2][16];
  alignas(16) std::uint8_t fromHigh[2][16];
};

constexpr ShuffleMasks MakeShuffleMasks(bool decrypt) {
  constexpr int kShift[4] = {0, 1, 3, 4};
  ShuffleMasks m{};
  for (int half = 0; half < 2; ++half) {
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) {
        // The column of this half where the AES row shift will put the byte now at (column, row).
        // When encrypting, column 0 of row 1 lands in column 3.
        const int target = decrypt ? 4 * half + ((column + row) & 3) : 4 * half + ((column - row) & 3);
        // The column of the whole state that Rijndael-256 wants at that target. Continuing the
        // example, (3 + 1) & 7 = 4, so the byte comes from source 17, which is byte 1 of the high
        // half.
        const int sourceColumn = decrypt ? (target - kShift[row]) & 7 : (target + kShift[row]) & 7;
        const int source = 4 * sourceColumn + row;
        const int at = 4 * column + row;
        // A shuffle index with its top bit set writes zero. Each position has a real index in one
        // mask and 0x80 in the other, so the OR merges the halves without mixing bytes.
        m.fromLow[half][at] = static_cast<std::uint8_t>(source < 16 ? source : 0x80);
        m.fromHigh[half][at] = static_cast<std::uint8_t>(source >= 16 ? source - 16 : 0x80);
      }
    }
  }
  return m;
}

constexpr ShuffleMasks kEncryptMasks = MakeShuffleMasks(false);
constexpr ShuffleMasks kDecryptMasks = MakeShuffleMasks(true);

// Round keys are words with row 0 in the low byte, so on this little-endian CPU a round's 8
// words load as the two halves directly.
template <bool decrypt>
__attribute__((target("aes,ssse3"))) void AesInstructionsBlock(const std::uint32_t* rk, const std::uint8_t* in,
                                                               std::uint8_t* out) {
  const ShuffleMasks& masks = decrypt ? kDecryptMasks : kEncryptMasks;
  // The aligned loads rely on the alignas(16) of the mask arrays; keys and blocks use unaligned
  // loads instead.
  const __m128i lowFromLow = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.fromLow[0]));
  const __m128i lowFromHigh = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.fromHigh[0]));
  const __m128i highFromLow = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.fromLow[1]));
  const __m128i highFromHigh = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.fromHigh[1]));
  auto key = [rk](int round, int half) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rk + 8 * round + 4 * half));
  };
  __m128i low = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), key(0, 0));
  __m128i high = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)), key(0, 1));
#pragma GCC unroll 14
  // The literal 14 must stay equal to kRounds, or this path and the portable one would disagree.
  for (int round = 1; round <= 14; ++round) {
    // Both halves are rebuilt from the old low and high before either is overwritten below.
    const __m128i a = _mm_or_si128(_mm_shuffle_epi8(low, lowFromLow), _mm_shuffle_epi8(high, lowFromHigh));
    const __m128i b = _mm_or_si128(_mm_shuffle_epi8(low, highFromLow), _mm_shuffle_epi8(high, highFromHigh));
    if (round < 14) {
      if constexpr (decrypt) {
        low = _mm_aesdec_si128(a, key(round, 0));
        high = _mm_aesdec_si128(b, key(round, 1));
      } else {
        low = _mm_aesenc_si128(a, key(round, 0));
        high = _mm_aesenc_si128(b, key(round, 1));
      }
    } else if constexpr (decrypt) {
      low = _mm_aesdeclast_si128(a, key(round, 0));
      high = _mm_aesdeclast_si128(b, key(round, 1));
    } else {
      low = _mm_aesenclast_si128(a, key(round, 0));
      high = _mm_aesenclast_si128(b, key(round, 1));
    }
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), high);
}
#endif

}  // namespace

bool Rijndael256::HasAesInstructions() {
#if TW_RIJNDAEL_AES_INSTRUCTIONS
  // Queried once and kept. SSSE3 is needed for the byte shuffle, besides AES itself.
  static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3");
  return has;
#else
  return false;
#endif
}

Rijndael256::Implementation Rijndael256::Fastest() {
  return HasAesInstructions() ? Implementation::AesInstructions : Implementation::Portable;
}

// A request for AES instructions falls back to the portable path when the CPU lacks them, so the
// block methods can branch on implementation_ without checking again.
Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeySize> key, Implementation implementation)
    : implementation_(implementation == Implementation::AesInstructions && HasAesInstructions()
                          ? Implementation::AesInstructions
                          : Implementation::Portable) {
  constexpr int kKeyWords = 8;
  for (int i = 0; i < kKeyWords; ++i) encryptKeys_[static_cast<std::size_t>(i)] = LoadWord(key.data() + 4 * i);
  std::uint8_t rcon = 1;
  for (int i = kKeyWords; i < kWords; ++i) {
    std::uint32_t temp = encryptKeys_[static_cast<std::size_t>(i - 1)];
    if (i % kKeyWords == 0) {
      // With row 0 in the low byte, this right rotation moves row 1 into row 0. The round constant
      // then lands in row 0.
      temp = SubWord((temp >> 8) | (temp << 24)) ^ rcon;
      // Doubled in the field, not merely shifted: after 0x80 comes 0x1B, where a plain byte shift
      // would leave 0.
      rcon = Times2(rcon);
    } else if (i % kKeyWords == 4) {
      // The extra substitution halfway through each group of eight words belongs to the schedule
      // for 256-bit keys.
      temp = SubWord(temp);
    }
    encryptKeys_[static_cast<std::size_t>(i)] = encryptKeys_[static_cast<std::size_t>(i - kKeyWords)] ^ temp;
  }
  for (int round = 0; round <= kRounds; ++round) {
    for (int c = 0; c < kColumns; ++c) {
      // Takes the round keys in reverse order, so decryption starts with the key encryption used
      // last.
      std::uint32_t w = encryptKeys_[static_cast<std::size_t>((kRounds - round) * kColumns + c)];
      // The first and last keys stay as they are because no column mixing stands between them and
      // the block's ends. The inner ones are mixed because decryption adds them after
      // InvMixColumns instead of before it.
      if (round != 0 && round != kRounds) {
        // InvMixColumns of the key word: the tables hold InvMixColumns of InvSubBytes, so feed
        // them SubBytes first.
        w = kTables.decrypt[0][kTables.sbox[Byte(w, 0)]] ^ kTables.decrypt[1][kTables.sbox[Byte(w, 1)]] ^
            kTables.decrypt[2][kTables.sbox[Byte(w, 2)]] ^ kTables.decrypt[3][kTables.sbox[Byte(w, 3)]];
      }
      decryptKeys_[static_cast<std::size_t>(round * kColumns + c)] = w;
    }
  }
}

Rijndael256::~Rijndael256() {
  // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory about to die,
  // leaving the key words behind.
  OPENSSL_cleanse(encryptKeys_.data(), sizeof encryptKeys_);
  OPENSSL_cleanse(decryptKeys_.data(), sizeof decryptKeys_);
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
#if TW_RIJNDAEL_AES_INSTRUCTIONS
  if (implementation_ == Implementation::AesInstructions) {
    AesInstructionsBlock<false>(encryptKeys_.data(), in, out);
    return;
  }
#endif
  std::uint32_t s[kColumns];
  std::uint32_t t[kColumns];
  const std::uint32_t* rk = encryptKeys_.data();
  // The whole input is read before any output is written, on both paths, so in and out may be the
  // same block.
  for (int c = 0; c < kColumns; ++c) s[c] = LoadWord(in + 4 * c) ^ rk[c];
  for (int round = 1; round < kRounds; ++round) {
    rk += kColumns;
#pragma GCC unroll 8
    for (int c = 0; c < kColumns; ++c) {
      // One lookup per row does substitution, row shift and column mixing together. For c = 6 the
      // rows come from columns 6, 7, 1 and 2.
      t[c] = kTables.encrypt[0][Byte(s[c], 0)] ^ kTables.encrypt[1][Byte(s[(c + kShift1) % kColumns], 1)] ^
             kTables.encrypt[2][Byte(s[(c + kShift2) % kColumns], 2)] ^
             kTables.encrypt[3][Byte(s[(c + kShift3) % kColumns], 3)] ^ rk[c];
    }
    // A new column needs four old ones, so results collect in t until the round is complete.
    for (int c = 0; c < kColumns; ++c) s[c] = t[c];
  }
  rk += kColumns;
  for (int c = 0; c < kColumns; ++c) {
    // The final round skips column mixing, so it reads the bare S-box instead of the combined
    // tables.
    const std::uint32_t w = Pack(kTables.sbox[Byte(s[c], 0)], kTables.sbox[Byte(s[(c + kShift1) % kColumns], 1)],
                                 kTables.sbox[Byte(s[(c + kShift2) % kColumns], 2)],
                                 kTables.sbox[Byte(s[(c + kShift3) % kColumns], 3)]);
    StoreWord(w ^ rk[c], out + 4 * c);
  }
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
#if TW_RIJNDAEL_AES_INSTRUCTIONS
  if (implementation_ == Implementation::AesInstructions) {
    AesInstructionsBlock<true>(decryptKeys_.data(), in, out);
    return;
  }
#endif
  std::uint32_t s[kColumns];
  std::uint32_t t[kColumns];
  const std::uint32_t* rk = decryptKeys_.data();
  for (int c = 0; c < kColumns; ++c) s[c] = LoadWord(in + 4 * c) ^ rk[c];
  for (int round = 1; round < kRounds; ++round) {
    rk += kColumns;
#pragma GCC unroll 8
    for (int c = 0; c < kColumns; ++c) {
      // The rows shift the other way here. Adding kColumns first keeps the left side of % from
      // going negative: for c = 1, row 2 comes from (1 + 8 - 3) % 8 = 6.
      t[c] = kTables.decrypt[0][Byte(s[c], 0)] ^
             kTables.decrypt[1][Byte(s[(c + kColumns - kShift1) % kColumns], 1)] ^
             kTables.decrypt[2][Byte(s[(c + kColumns - kShift2) % kColumns], 2)] ^
             kTables.decrypt[3][Byte(s[(c + kColumns - kShift3) % kColumns], 3)] ^ rk[c];
    }
    for (int c = 0; c < kColumns; ++c) s[c] = t[c];
  }
  rk += kColumns;
  for (int c = 0; c < kColumns; ++c) {
    // As in encryption, the last round leaves out the mixing and takes plain inverse S-box bytes.
    const std::uint32_t w = Pack(kTables.inverseSbox[Byte(s[c], 0)],
                                 kTables.inverseSbox[Byte(s[(c + kColumns - kShift1) % kColumns], 1)],
                                 kTables.inverseSbox[Byte(s[(c + kColumns - kShift2) % kColumns], 2)],
                                 kTables.inverseSbox[Byte(s[(c + kColumns - kShift3) % kColumns], 3)]);
    StoreWord(w ^ rk[c], out + 4 * c);
  }
}

}  // namespace gamecore
