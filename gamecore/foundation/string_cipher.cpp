// The string cipher over OpenSSL (key derivation, AES, random bytes, hashes, Base64) and the
// game's own Rijndael-256.
#include "gamecore/foundation/string_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/io/text_encoding.h"
#include "gamecore/foundation/base64.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/rijndael256.h"

namespace gamecore {
namespace {

// The AES block is 16 bytes whatever the key length. The byte form pads to this size and takes
// only ciphertext that is a multiple of it.
constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kTextSaltSize = 32;
// CBC combines the vector with the first block byte by byte, so the two must have the same width.
constexpr std::size_t kTextVectorSize = Rijndael256::kBlockSize;

// Fills out with size bytes of key material; the same pass phrase, salt and iteration count give
// the same bytes. Changing the count or the hash would therefore make everything already stored
// unreadable.
void Derive(std::string_view passPhrase, std::span<const std::uint8_t> salt, std::uint8_t* out, std::size_t size) {
  if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                        static_cast<int>(salt.size()), StringCipher::kIterations, EVP_sha1(),
                        static_cast<int>(size), out) != 1) {
    throw CipherError("StringCipher: key derivation failed");
  }
}

void RandomFill(std::uint8_t* out, std::size_t size) {
  // A size of 0 is a normal call: the byte form asks for no filler when its pad is one byte long.
  // RAND_bytes reports success only as 1, so 0 and -1 both end in the exception.
  if (size > 0 && RAND_bytes(out, static_cast<int>(size)) != 1) {
    throw CipherError("StringCipher: the random source failed");
  }
}

// AES-256-CBC over whole blocks, without padding.
StringCipher::Bytes AesCbc(bool encrypt, const std::uint8_t* key, const std::uint8_t* vector,
                           std::span<const std::uint8_t> input) {
  // The smart pointer frees the context on the throwing paths too.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // With padding switched off, OpenSSL neither adds nor strips bytes and fails on a partial block.
  // Callers pad and unpad themselves, because the byte form's random filler is not the padding
  // OpenSSL applies by default.
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, vector, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
    throw CipherError("StringCipher: the AES cipher cannot be set up");
  }
  // One spare block gives the update call the room OpenSSL may need beyond the input length; the
  // resize below drops what was not written.
  StringCipher::Bytes out(input.size() + kAesBlock);
  int written = 0;
  int finalWritten = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) {
    throw CipherError("StringCipher: AES failed");
  }
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

// What each character is to the decoder: its six bits, or one of the marks below.
constexpr std::uint8_t kSkip = 0x40;     // space, tab, CR, LF: ignored anywhere
constexpr std::uint8_t kPad = 0x41;      // '='
constexpr std::uint8_t kInvalid = 0x42;  // anything else

// Everything is marked invalid first, then the valid characters overwrite their entries, so the
// order matters. 'A' maps to 0, 'a' to 26, '0' to 52 and '/' to 63. The marks all lie above 63, so
// one comparison tells data from the rest.
constexpr std::array<std::uint8_t, 256> MakeBase64Table() {
  std::array<std::uint8_t, 256> table{};
  for (auto& t : table) t = kInvalid;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
  table[' '] = table['\t'] = table['\r'] = table['\n'] = kSkip;
  table['='] = kPad;
  return table;
}
constexpr std::array<std::uint8_t, 256> kBase64 = MakeBase64Table();

// Standard Base64 with padding; white space (space, tab, CR, LF) anywhere is ignored. One pass:
// the length error goes before a bad character, as "=" is only allowed as the last one or two
// characters.
StringCipher::Bytes Base64Decode(std::string_view text) {
  // An upper bound: four characters yield at most three bytes, and white space or padding only
  // lowers the yield. The final resize cuts it to the real length.
  StringCipher::Bytes bytes(text.size() / 4 * 3);
  std::size_t written = 0;
  std::size_t count = 0;  // characters other than white space
  std::size_t padding = 0;
  bool bad = false;
  std::uint32_t quad = 0;
  int inQuad = 0;
  for (const char c : text) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const std::uint8_t v = kBase64[static_cast<unsigned char>(c)];
    if (v < 64) {
      ++count;
      if (padding > 0) bad = true;  // a character after "="
      quad = (quad << 6) | v;
      if (++inQuad == 4) {
        if (written + 3 <= bytes.size()) {
          bytes[written] = static_cast<std::uint8_t>(quad >> 16);
          bytes[written + 1] = static_cast<std::uint8_t>(quad >> 8);
          bytes[written + 2] = static_cast<std::uint8_t>(quad);
        }
        written += 3;
        quad = 0;
        inQuad = 0;
      }
      continue;
    }
    if (v == kSkip) continue;
    ++count;
    if (v == kPad) {
      ++padding;
    } else {
      bad = true;
    }
  }
  // Empty or all-white text has a count of 0, passes both checks and gives no bytes; DecryptText
  // then rejects it as too short.
  if (count % 4 != 0) throw CipherError("StringCipher: the cipher text is not valid Base64 (length)");
  if (bad || padding > 2) throw CipherError("StringCipher: the cipher text is not valid Base64");
  // The last quad's characters before its padding carry 1 (two characters) or 2 (three) bytes.
  if (padding > 0) {
    // Moves the bits read so far to the top of the 24-bit group. For "QQ==", two sixes of value 16
    // make 1040; shifted left by 12, its top byte is 65, the single byte 'A'.
    quad <<= 6 * (4 - inQuad);
    bytes[written] = static_cast<std::uint8_t>(quad >> 16);
    if (padding == 1) bytes[written + 1] = static_cast<std::uint8_t>(quad >> 8);
    written += 3 - padding;
  }
  bytes.resize(written);
  return bytes;
}

}  // namespace

// OPENSSL_cleanse is used because a plain memset on memory about to die may be optimised away.
StringCipher::ByteCipher::~ByteCipher() {
  OPENSSL_cleanse(key_.data(), key_.size());
  OPENSSL_cleanse(vector_.data(), vector_.size());
}

// Moving an array copies it, so the source is wiped to leave one holder of the key. A moved-from
// cipher must not be used again.
StringCipher::ByteCipher::ByteCipher(ByteCipher&& other) noexcept : key_(other.key_), vector_(other.vector_) {
  OPENSSL_cleanse(other.key_.data(), other.key_.size());
  OPENSSL_cleanse(other.vector_.data(), other.vector_.size());
}

// Twenty plain bytes get a pad of 12: eleven random bytes, then the value 12, 32 bytes in all.
// Sixteen plain bytes get a full extra block, and empty input gives one block.
StringCipher::Bytes StringCipher::ByteCipher::Encrypt(std::span<const std::uint8_t> plain) const {
  // ISO 10126: random filler, the last byte the pad length (always at least one pad byte).
  const std::size_t pad = kAesBlock - plain.size() % kAesBlock;
  Bytes padded(plain.begin(), plain.end());
  padded.resize(plain.size() + pad);
  RandomFill(padded.data() + plain.size(), pad - 1);
  padded.back() = static_cast<std::uint8_t>(pad);
  Bytes out = AesCbc(true, key_.data(), vector_.data(), padded);
  // The padded buffer is a second copy of the plain text, so it is wiped before its memory is
  // released.
  OPENSSL_cleanse(padded.data(), padded.size());
  return out;
}

StringCipher::Bytes StringCipher::ByteCipher::Decrypt(std::span<const std::uint8_t> cipher) const {
  // Rejecting empty input here also guarantees that the decrypted bytes have a last element to
  // read the pad length from.
  if (cipher.empty() || cipher.size() % kAesBlock != 0) {
    throw CipherError("StringCipher: the cipher bytes are not a whole number of 16-byte blocks");
  }
  Bytes plain = AesCbc(false, key_.data(), vector_.data(), cipher);
  // Only the length byte can be checked, as the filler before it is random. A wrong pass phrase
  // can still produce a value from 1 to 16, so a normal return does not prove the phrase was
  // right.
  const std::size_t pad = plain.back();
  if (pad < 1 || pad > kAesBlock) {
    OPENSSL_cleanse(plain.data(), plain.size());
    throw CipherError("StringCipher: the padding is invalid (wrong pass phrase or damaged data)");
  }
  plain.resize(plain.size() - pad);
  return plain;
}

// Key and vector both come from the pass phrase and salt, so nothing besides the ciphertext needs
// storing. Callers with many values under one phrase can keep the returned cipher and pay for the
// derivation once.
StringCipher::ByteCipher StringCipher::CreateByteCipher(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
  std::array<std::uint8_t, 48> derived{};
  Derive(passPhrase, salt, derived.data(), derived.size());
  ByteCipher cipher;
  std::copy(derived.begin(), derived.begin() + 32, cipher.key_.begin());
  std::copy(derived.begin() + 32, derived.end(), cipher.vector_.begin());
  OPENSSL_cleanse(derived.data(), derived.size());
  return cipher;
}

StringCipher::ByteCipher StringCipher::CreateByteCipher(std::string_view passPhrase) {
  return CreateByteCipher(passPhrase, BuildSecrets::ByteFormSalt());
}

// The temporary cipher lives until Encrypt has returned, and its destructor then wipes the key.
StringCipher::Bytes StringCipher::EncryptBytes(std::span<const std::uint8_t> plain, std::string_view passPhrase) {
  return CreateByteCipher(passPhrase).Encrypt(plain);
}

StringCipher::Bytes StringCipher::DecryptBytes(std::span<const std::uint8_t> cipher, std::string_view passPhrase) {
  return CreateByteCipher(passPhrase).Decrypt(cipher);
}

// The output does not carry the salt, so the caller must pass the same one to DecryptBytes.
StringCipher::Bytes StringCipher::EncryptBytes(std::span<const std::uint8_t> plain, std::string_view passPhrase,
                                               std::span<const std::uint8_t> salt) {
  return CreateByteCipher(passPhrase, salt).Encrypt(plain);
}

StringCipher::Bytes StringCipher::DecryptBytes(std::span<const std::uint8_t> cipher, std::string_view passPhrase,
                                               std::span<const std::uint8_t> salt) {
  return CreateByteCipher(passPhrase, salt).Decrypt(cipher);
}

// Builds salt, vector and padded text in one buffer and encrypts the text part in place. A 5-byte
// text gets a pad of 27, making 32 + 32 + 32 = 96 bytes, or 128 Base64 characters.
std::string StringCipher::EncryptText(std::string_view plainText, std::string_view passPhrase) {
  constexpr std::size_t block = Rijndael256::kBlockSize;
  const std::size_t pad = block - plainText.size() % block;  // PKCS#7
  Bytes out(kTextSaltSize + kTextVectorSize + plainText.size() + pad);
  // Must come before the derivation, which reads the salt from this buffer. Fresh values on each
  // call make equal texts encrypt differently.
  RandomFill(out.data(), kTextSaltSize + kTextVectorSize);
  // These pointers reach into out, so it must not be resized while they are in use.
  std::uint8_t* const salt = out.data();
  std::uint8_t* const vector = out.data() + kTextSaltSize;
  std::uint8_t* const body = vector + kTextVectorSize;
  std::copy(plainText.begin(), plainText.end(), body);
  std::fill(body + plainText.size(), body + plainText.size() + pad, static_cast<std::uint8_t>(pad));

  std::array<std::uint8_t, Rijndael256::kKeySize> key{};
  Derive(passPhrase, std::span<const std::uint8_t>(salt, kTextSaltSize), key.data(), key.size());
  const Rijndael256 cipher(key);
  OPENSSL_cleanse(key.data(), key.size());
  // CBC chaining: the first block is mixed with the vector, each later one with the ciphertext
  // block just written before it.
  const std::uint8_t* previous = vector;
  for (std::uint8_t* p = body; p < out.data() + out.size(); p += block) {
    for (std::size_t i = 0; i < block; ++i) p[i] ^= previous[i];
    cipher.EncryptBlock(p, p);
    previous = p;
  }
  return Base64Encode(out);
}

std::string StringCipher::DecryptText(std::string_view base64Text, std::string_view passPhrase) {
  constexpr std::size_t block = Rijndael256::kBlockSize;
  const Bytes data = Base64Decode(base64Text);
  // This check must precede the subtraction below, which is unsigned and would wrap round for
  // shorter data.
  if (data.size() < kTextSaltSize + kTextVectorSize) {
    throw CipherError("StringCipher: the cipher text is too short to hold its salt and vector");
  }
  const std::size_t bodySize = data.size() - kTextSaltSize - kTextVectorSize;
  if (bodySize == 0 || bodySize % block != 0) {
    throw CipherError("StringCipher: the cipher text is not a whole number of 32-byte blocks");
  }
  std::array<std::uint8_t, Rijndael256::kKeySize> key{};
  Derive(passPhrase, std::span<const std::uint8_t>(data.data(), kTextSaltSize), key.data(), key.size());
  const Rijndael256 cipher(key);
  OPENSSL_cleanse(key.data(), key.size());

  std::string plain(bodySize, '\0');
  auto* const out = reinterpret_cast<std::uint8_t*>(plain.data());
  // The vector acts as the ciphertext block before the first one.
  const std::uint8_t* previous = data.data() + kTextSaltSize;
  const std::uint8_t* body = previous + kTextVectorSize;
  // Decrypts into a separate buffer, so the previous ciphertext block is still intact when it is
  // needed for the exclusive-or.
  for (std::size_t offset = 0; offset < bodySize; offset += block) {
    cipher.DecryptBlock(body + offset, out + offset);
    for (std::size_t i = 0; i < block; ++i) out[offset + i] ^= previous[i];
    previous = body + offset;
  }
  const std::size_t pad = out[bodySize - 1];
  bool valid = pad >= 1 && pad <= block;
  // Unlike the byte form, every pad byte is checked: a pad of 27 needs the last 27 bytes all to be
  // 27. The range test comes first and keeps the index inside the last block.
  for (std::size_t i = 0; valid && i < pad; ++i) valid = out[bodySize - 1 - i] == pad;
  if (!valid) {
    OPENSSL_cleanse(plain.data(), plain.size());
    throw CipherError("StringCipher: the padding is invalid (wrong pass phrase or damaged data)");
  }
  plain.resize(bodySize - pad);
  // Valid UTF-8 (the usual case) needs no clean-up pass and no copy.
  if (engine::IsValidUtf8(plain)) return plain;
  std::string cleaned = engine::SanitizeUtf8(plain);
  // The cleaned text is a separate string, so the original plain text is wiped here.
  OPENSSL_cleanse(plain.data(), plain.size());
  return cleaned;
}

std::array<std::uint8_t, 32> StringCipher::RandomBytes32() {
  std::array<std::uint8_t, 32> bytes{};
  RandomFill(bytes.data(), bytes.size());
  return bytes;
}

// Works for any digest length, as EVP_Digest reports how many bytes it wrote. Each byte gives two
// digits, high half first and with leading zeros kept: 0x0A becomes "0a".
std::string StringCipher::HashToHex(const EVP_MD* hash, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, hash, nullptr) != 1) {
    throw CipherError("StringCipher: hashing failed");
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0x0F]);
  }
  return hex;
}

std::string StringCipher::Sha256Hex(std::string_view text) { return HashToHex(EVP_sha256(), text); }

}  // namespace gamecore
