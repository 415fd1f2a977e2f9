// TicketCheck: a ticket is valid for its user, its folder's key and until it expires.
#include "sdk/steam/auth_ticket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace steam {
namespace {

// Issues one ticket into a temporary folder, writes its bytes as hex text and checks that text
// with one condition changed at a time. The current time is passed in, so expiry is tested without
// waiting. Hex puts the high half of a byte first, so the value 42 becomes "2a".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

class TicketCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and folder is
    // set only once the final name is known.
    std::string pattern = (std::filesystem::temp_directory_path() / "twsdk-steam-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(TicketCheckTest, ValidForItsUserKeyAndLifetimeOnly) {
  const auto now = std::chrono::system_clock::now();
  const std::string ticket = Hex(TicketCheck::Issue(folder, 42, 480, std::chrono::seconds(60), now));
  std::string tampered = ticket;
  // Swaps the low digit of the first byte for one sure to differ. Length and hex form stay valid,
  // so only the content can cause the refusal.
  tampered[1] = tampered[1] == '0' ? '1' : '0';
  std::string upper = ticket;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  EXPECT_TRUE(TicketCheck::IsValid(folder, 42, ticket, now));
  EXPECT_TRUE(TicketCheck::IsValid(folder, 42, upper, now));
  EXPECT_EQ(TicketCheck::AppIdOf(folder, ticket), 480u);
  EXPECT_FALSE(TicketCheck::IsValid(folder, 43, ticket, now));                                // another user
  EXPECT_FALSE(TicketCheck::IsValid(folder, 42, tampered, now));                              // changed bytes
  // One second past the 60 second lifetime.
  EXPECT_FALSE(TicketCheck::IsValid(folder, 42, ticket, now + std::chrono::seconds(61)));     // expired
  // Two digits are one byte, so the rest is still well-formed hex.
  EXPECT_FALSE(TicketCheck::IsValid(folder, 42, ticket.substr(2), now));                      // short
  // The length matches the real ticket, leaving the bad digits as the cause.
  EXPECT_FALSE(TicketCheck::IsValid(folder, 42, "zz" + ticket.substr(2), now));                // not hex
  EXPECT_FALSE(TicketCheck::IsValid(folder, 42, "", now));
  EXPECT_FALSE(TicketCheck::IsValid(folder / "other", 42, ticket, now));                      // another key
}

}  // namespace
}  // namespace steam
