// Authentication-session tickets of the Steam stand-in: the user's Steam id, the application
// id and an expiry under a keyed MAC (HMAC-SHA256 with a key kept in the stand-in's folder).
// TicketCheck stands for the platform's web check that servers make.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace steam {

struct AuthTicket {
  std::vector<std::uint8_t> bytes;
  std::uint32_t handle = 0;
};

class TicketCheck {
 public:
  // A ticket for the user, valid until now + lifetime.
  static std::vector<std::uint8_t> Issue(const std::filesystem::path& folder, std::uint64_t steamId,
                                         std::uint32_t appId, std::chrono::seconds lifetime,
                                         std::chrono::system_clock::time_point now);
  // The ticket text (two hexadecimal digits per byte, either case) is a ticket of this folder's
  // key, for steamId, and not expired at now.
  static bool IsValid(const std::filesystem::path& folder, std::uint64_t steamId, const std::string& ticketText,
                      std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // The application id a valid ticket carries (0 when the text is no ticket of the folder).
  static std::uint32_t AppIdOf(const std::filesystem::path& folder, const std::string& ticketText);
};

}  // namespace steam
