// Tickets: 8 bytes Steam id, 4 bytes application id, 8 bytes expiry (Unix seconds), all
// little-endian, then the HMAC-SHA256 of those 20 bytes under the folder's key.
#include "sdk/steam/auth_ticket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace steam {
namespace {

// Builds session tickets and checks them. Issue lays out the body and appends its MAC; IsValid and
// AppIdOf both go through Authentic, which decodes the text and recomputes the MAC before any
// field is read. The key sits in a file of the folder and is created by issuing alone, so a folder
// without one accepts no ticket. A whole ticket is 20 + 32 = 52 bytes, or 104 hexadecimal digits.
constexpr std::size_t kBodySize = 20;
constexpr std::size_t kMacSize = 32;
constexpr std::size_t kKeySize = 32;

std::vector<std::uint8_t> Key(const std::filesystem::path& folder, bool create) {
  const std::filesystem::path path = folder / "ticket.key";
  {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file of any other length counts as no key. When issuing, it is then overwritten with a new
    // key, under which tickets made with an earlier one no longer check.
    if (key.size() == kKeySize) return key;
  }
  if (!create) return {};
  std::vector<std::uint8_t> key(kKeySize);
  // Drawn before the file is opened, so a failure here leaves the folder untouched.
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw std::runtime_error("no random bytes");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(key.data()), static_cast<std::streamsize>(key.size()));
  return key;
}

// Reads exactly kBodySize bytes from body, so the caller must supply at least that many.
std::vector<std::uint8_t> Mac(const std::vector<std::uint8_t>& key, const std::uint8_t* body) {
  std::vector<std::uint8_t> mac(kMacSize);
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), body, kBodySize, mac.data(), &length);
  return mac;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // Lowest byte first: 480 (0x1E0) in 4 bytes becomes E0 01 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLe(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  // The byte is widened before the shift, since a shift of 32 or more would not fit an int. The
  // caller guarantees that at + bytes lies within the input.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + i]) << (8 * i);
  return value;
}

std::optional<std::vector<std::uint8_t>> FromHex(const std::string& text) {
  // Empty text passes and gives no bytes; Authentic then refuses it by its size.
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For example, "4f" gives 4 * 16 + 15 = 79.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// The ticket's bytes when the text is a ticket of the folder's key.
std::optional<std::vector<std::uint8_t>> Authentic(const std::filesystem::path& folder, const std::string& text) {
  std::optional<std::vector<std::uint8_t>> bytes = FromHex(text);
  // The exact size is required before the MAC is computed and compared, as both steps read at
  // fixed offsets.
  if (!bytes || bytes->size() != kBodySize + kMacSize) return std::nullopt;
  const std::vector<std::uint8_t> key = Key(folder, false);
  if (key.empty()) return std::nullopt;
  const std::vector<std::uint8_t> mac = Mac(key, bytes->data());
  // The comparison takes the same time wherever the bytes differ, so timing does not tell how much
  // of a MAC matched.
  if (CRYPTO_memcmp(mac.data(), bytes->data() + kBodySize, kMacSize) != 0) return std::nullopt;
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> TicketCheck::Issue(const std::filesystem::path& folder, std::uint64_t steamId,
                                             std::uint32_t appId, std::chrono::seconds lifetime,
                                             std::chrono::system_clock::time_point now) {
  const auto expiry = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch() + lifetime).count();
  std::vector<std::uint8_t> ticket;
  PutLe(ticket, steamId, 8);
  PutLe(ticket, appId, 4);
  PutLe(ticket, static_cast<std::uint64_t>(expiry), 8);
  // Computed while the ticket holds only the 20 body bytes; the MAC does not cover itself.
  const std::vector<std::uint8_t> mac = Mac(Key(folder, true), ticket.data());
  ticket.insert(ticket.end(), mac.begin(), mac.end());
  return ticket;
}

bool TicketCheck::IsValid(const std::filesystem::path& folder, std::uint64_t steamId, const std::string& ticketText,
                          std::chrono::system_clock::time_point now) {
  const std::optional<std::vector<std::uint8_t>> bytes = Authentic(folder, ticketText);
  if (!bytes) return false;
  if (GetLe(*bytes, 0, 8) != steamId) return false;
  const auto nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // The expiry second itself is already too late: issued at second 1000 for 60 seconds, a ticket
  // passes at 1059 and fails at 1060.
  return static_cast<std::int64_t>(GetLe(*bytes, 12, 8)) > nowSeconds;
}

std::uint32_t TicketCheck::AppIdOf(const std::filesystem::path& folder, const std::string& ticketText) {
  const std::optional<std::vector<std::uint8_t>> bytes = Authentic(folder, ticketText);
  // The expiry is not looked at, so an expired ticket still tells its application id.
  return bytes ? static_cast<std::uint32_t>(GetLe(*bytes, 8, 4)) : 0;
}

}  // namespace steam
