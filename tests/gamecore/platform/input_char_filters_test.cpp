// The account fields' character sets over all of ASCII and beyond, the four validators and the
// store that keeps the last valid value.
#include "gamecore/platform/input_char_filters.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace names = account_screen_names;

// Plain ASCII ranges are used because std::isalnum depends on the locale and is undefined for
// values outside unsigned char, which char32_t can hold.
bool IsAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The expected set for names. Both email filters accept this set plus '@', so a change here moves
// three rows of the table below.
bool InNameSet(char32_t c) { return IsAlnum(c) || c == ' ' || c == '-' || c == '.' || c == '_'; }
// Stands apart from the name set: it has the space and 20 marks, and leaves out quotes, percent,
// slash and the vertical bar among others.
bool InPasswordSet(char32_t c) {
  return IsAlnum(c) || c == ' ' || std::u32string(U"!#$&()+,-.:;?@[\\]_{}").find(c) != std::u32string::npos;
}

// A filter returns the character itself when it accepts it and 0 when it refuses it. The expected
// sets are written out here independently of the filters, so an edit to either side alone shows up
// as a failure.
TEST(InputCharFilters, EachFilterAcceptsExactlyItsSetOverAsciiAndRefusesDiacritics) {
  using Filter = char32_t (*)(char32_t);
  struct Case {
    const char* name;
    Filter filter;
    bool (*accepts)(char32_t);
  };
  const Case cases[] = {
      {"StripReserved", &InputCharFilters::StripReserved, [](char32_t c) { return c != 0x22 && c != 0x25; }},
      {"NameChar", &InputCharFilters::NameChar, &InNameSet},
      {"EmailChar", &InputCharFilters::EmailChar, [](char32_t c) { return InNameSet(c) || c == '@'; }},
      {"EmailOrNameChar", &InputCharFilters::EmailOrNameChar, [](char32_t c) { return InNameSet(c) || c == '@'; }},
      {"PasswordChar", &InputCharFilters::PasswordChar, &InPasswordSet},
  };
  const std::u32string diacritics = U"\u00e9\u00c4\u00f1\u00fc\u0107\u1ea1";
  for (const Case& c : cases) {
    // The loop starts at 1 because 0 is also the sign for a refusal; the zero input is checked on
    // its own below.
    for (char32_t ch = 1; ch <= 0x7F; ++ch) {
      const char32_t expected = c.accepts(ch) ? ch : 0;
      EXPECT_EQ(c.filter(ch), expected) << c.name << " of 0x" << std::hex << static_cast<int>(ch);
    }
    EXPECT_EQ(c.filter(0), 0u) << c.name;
    for (char32_t ch : diacritics) {
      // StripReserved lists what it refuses, so letters beyond ASCII pass. The other four list
      // what they accept, so the same letters give 0.
      const char32_t expected = c.filter == &InputCharFilters::StripReserved ? ch : 0;
      EXPECT_EQ(c.filter(ch), expected) << c.name << " of 0x" << std::hex << static_cast<int>(ch);
    }
  }
  // The password set's 20 marks and the ones it leaves out beside them.
  EXPECT_EQ(InputCharFilters::PasswordChar(0x7B), 0x7Bu);
  // The vertical bar lies between the two accepted braces, 0x7B and 0x7D, so treating them as a
  // range would wrongly let it in.
  EXPECT_EQ(InputCharFilters::PasswordChar(0x7C), 0u);
  EXPECT_EQ(InputCharFilters::PasswordChar(0x5C), 0x5Cu);
  // The slash directly follows the accepted '.', 0x2E, and must stay out although the backslash is
  // in.
  EXPECT_EQ(InputCharFilters::PasswordChar(0x2F), 0u);
}

// Validators look at the whole text, after the filters have looked at single characters. They do
// not trim, so a name of three spaces counts as filled in.
TEST(InputCharFilters, ValidatorsRefuseOnlyEmptyTextsAndAnAddressWithoutAtSign) {
  struct Case {
    const TextValidator* validator;
    std::string text;
    bool accepted;
    const char* error;
  };
  // The email check asks only for an '@' somewhere, so "@" alone passes. Emptiness is tested
  // first: "" has no '@' either, yet it must report the required key and not the invalid one.
  const Case cases[] = {
      {&InputCharFilters::AccountNameValidator(), "   ", true, ""},
      {&InputCharFilters::AccountNameValidator(), "", false, names::kAccountNameRequiredKey},
      {&InputCharFilters::PasswordValidator(), " ", true, ""},
      {&InputCharFilters::PasswordValidator(), "", false, names::kPasswordRequiredKey},
      {&InputCharFilters::EmailValidator(), "@", true, ""},
      {&InputCharFilters::EmailValidator(), "@a", true, ""},
      {&InputCharFilters::EmailValidator(), "a@", true, ""},
      {&InputCharFilters::EmailValidator(), "a.b", false, names::kInvalidEmailKey},
      {&InputCharFilters::EmailValidator(), "", false, names::kEmailRequiredKey},
      {&InputCharFilters::RequestTextValidator(), "x", true, ""},
      {&InputCharFilters::RequestTextValidator(), "", false, names::kRequestTextRequiredKey},
  };
  for (const Case& c : cases) {
    // A leftover text shows that an accepted value clears the error instead of leaving it
    // untouched.
    std::string error = "stale";
    EXPECT_EQ((*c.validator)(c.text, error), c.accepted) << "'" << c.text << "'";
    // Without a table the localised text is the key.
    EXPECT_EQ(error, c.error) << "'" << c.text << "'";
  }
  // The shared instances are made once.
  EXPECT_EQ(&InputCharFilters::EmailValidator(), &InputCharFilters::EmailValidator());
}

using InputCharFiltersStoreTest = testing::GameTest;

// One form of TrySet writes to a string directly, the other to a member of an object through a
// member pointer. Both validate first and write only on success, returning whether they did.
TEST_F(InputCharFiltersStoreTest, TrySetKeepsTheOldValueWhenRefusedInBothForms) {
  std::string plain = "old";
  EXPECT_FALSE(InputCharFilters::TrySet(plain, "", InputCharFilters::PasswordValidator()));
  EXPECT_EQ(plain, "old");
  EXPECT_TRUE(InputCharFilters::TrySet(plain, "new", InputCharFilters::PasswordValidator()));
  EXPECT_EQ(plain, "new");

  auto* service = engine::GameObject::Create("account")->AddComponent<AccountService>();
  service->Password = "kept";
  EXPECT_FALSE(InputCharFilters::TrySet(*service, &AccountService::Password, "", InputCharFilters::PasswordValidator()));
  EXPECT_EQ(service->Password, "kept");
  EXPECT_TRUE(InputCharFilters::TrySet(*service, &AccountService::Password, "p@ss", InputCharFilters::PasswordValidator()));
  EXPECT_EQ(service->Password, "p@ss");
  // A default-made validator has nothing to call. TrySet counts that as a refusal, so the old
  // value stays.
  EXPECT_FALSE(InputCharFilters::TrySet(plain, "x", TextValidator()));
  EXPECT_EQ(plain, "new");
}

}  // namespace
}  // namespace gamecore
