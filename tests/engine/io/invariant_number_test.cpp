// Invariant number formatting and the two parsing styles.
#include "engine/io/invariant_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace engine {
namespace {

// Checks number parsing and formatting with fixed texts, limits and a large set of generated
// floats. The integer tests run a text through a permissive style, which takes separators,
// parentheses, exponents and a currency sign, and a strict one, which takes digits with a leading
// sign and outer white space. Refusal is an empty optional, so it cannot be confused with a parsed
// zero. The round-trip test joins both directions: it formats a value, parses the text and
// compares the bits.
struct IntCase {
  const char* text;
  std::optional<std::int32_t> any;      // NumberStyle::Any
  std::optional<std::int32_t> integer;  // NumberStyle::Integer
};

constexpr std::nullopt_t kRefused = std::nullopt;

TEST(InvariantNumber, Int32TableForBothStyles) {
  // Under Any, the value decides and not the notation: "15e-1" is 1.5 and is refused, while
  // "10e-1" is exactly 1 and "1.5e1" exactly 15. Commas after the first digit need not mark
  // thousands, so "1,0,0" reads as 100, but ",1" is refused. Parentheses negate and exclude a
  // further sign. A zero stays zero under a huge exponent, as "0e99999999" shows, whereas "1e10"
  // exceeds 32 bits.
  const std::vector<IntCase> cases = {
      {"1.0", 1, kRefused},
      {"1.5", kRefused, kRefused},
      {"1,000", 1000, kRefused},
      {"(5)", -5, kRefused},
      {"5-", -5, kRefused},
      {"1e3", 1000, kRefused},
      {" -1 ", -1, -1},
      {"$5", kRefused, kRefused},
      {"\xC2\xA4" "5", 5, kRefused},
      {"5\xC2\xA4", 5, kRefused},
      {"(\xC2\xA4 5)", -5, kRefused},
      {"1.000,5", kRefused, kRefused},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", kRefused, kRefused},
      {"-2147483648", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", kRefused, kRefused},
      {"", kRefused, kRefused},
      {"   ", kRefused, kRefused},
      {"abc", kRefused, kRefused},
      {"(1)", -1, kRefused},
      {"+7", 7, 7},
      {"\t42\r\n", 42, 42},
      {"- 5", kRefused, kRefused},  // no white space between a leading sign and the digits
      {"5 -", -5, kRefused},
      {"-5-", kRefused, kRefused},  // two signs
      {"(-5)", kRefused, kRefused},
      {"(5", kRefused, kRefused},
      {"5)", kRefused, kRefused},
      {",1", kRefused, kRefused},
      {"1,", 1, kRefused},
      {"1,0,0", 100, kRefused},
      {".5", kRefused, kRefused},
      {"5.", 5, kRefused},
      {".", kRefused, kRefused},
      {"1.5e1", 15, kRefused},
      {"10e-1", 1, kRefused},
      {"15e-1", kRefused, kRefused},
      {"1e", kRefused, kRefused},
      {"1e10", kRefused, kRefused},
      {"0e99999999", 0, kRefused},
      {"-0", 0, 0},
      {"007", 7, 7},
      {"1 2", kRefused, kRefused},
      {"0x10", kRefused, kRefused},
      {"\xC2\xA4\xC2\xA4" "5", kRefused, kRefused},
  };
  // The text is streamed into the message because a failure inside the loop would otherwise not
  // tell which row broke.
  for (const IntCase& c : cases) {
    EXPECT_EQ(InvariantNumber::ParseInt32(c.text, NumberStyle::Any), c.any) << "any: '" << c.text << "'";
    EXPECT_EQ(InvariantNumber::ParseInt32(c.text, NumberStyle::Integer), c.integer)
        << "integer: '" << c.text << "'";
  }
}

TEST(InvariantNumber, Int64BoundsAndFormat) {
  EXPECT_EQ(InvariantNumber::ParseInt64("9223372036854775807", NumberStyle::Integer),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(InvariantNumber::ParseInt64("-9223372036854775808", NumberStyle::Any),
            std::numeric_limits<std::int64_t>::min());
  // One past the maximum must be refused, not wrapped to the minimum; the next text has twenty
  // digits and overflows while its digits are still being gathered.
  EXPECT_EQ(InvariantNumber::ParseInt64("9223372036854775808", NumberStyle::Any), std::nullopt);
  EXPECT_EQ(InvariantNumber::ParseInt64("99999999999999999999", NumberStyle::Any), std::nullopt);
  // This is 2^53 + 1, which a double cannot hold: a detour through double would yield
  // 9007199254740992.
  EXPECT_EQ(InvariantNumber::ParseInt64("9007199254740993", NumberStyle::Any), 9007199254740993);

  EXPECT_EQ(InvariantNumber::Format(-1234567), "-1234567");
  // The minimum has no positive counterpart in 64 bits, so formatting by plain negation would
  // overflow.
  EXPECT_EQ(InvariantNumber::Format(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  // The value exceeds the signed 32-bit maximum and would print as -294967296 if narrowed to that
  // type.
  EXPECT_EQ(InvariantNumber::Format(std::uint32_t{4000000000u}), "4000000000");
}

TEST(InvariantNumber, FloatReadingsAndSpecialValues) {
  EXPECT_EQ(InvariantNumber::ParseFloat("1,000.25"), 1000.25f);
  EXPECT_EQ(InvariantNumber::ParseFloat("(2.5)"), -2.5f);
  EXPECT_EQ(InvariantNumber::ParseFloat(" 1.5E-3 "), 0.0015f);
  EXPECT_EQ(InvariantNumber::ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(InvariantNumber::ParseFloat("1.5", NumberStyle::Integer), std::nullopt);
  EXPECT_EQ(InvariantNumber::ParseFloat("abc"), std::nullopt);
  EXPECT_EQ(InvariantNumber::ParseFloat("$1"), std::nullopt);
  EXPECT_EQ(InvariantNumber::ParseFloat(""), std::nullopt);
  EXPECT_EQ(InvariantNumber::ParseFloat("1e39"), std::nullopt);  // past float, refused
  EXPECT_EQ(InvariantNumber::ParseDouble("1e39"), 1e39);
  EXPECT_EQ(InvariantNumber::ParseDouble("1e400"), std::nullopt);
  // Too small a value becomes zero, while too large a one is refused.
  EXPECT_EQ(InvariantNumber::ParseFloat("1e-60"), 0.0f);
  const std::optional<float> negativeZero = InvariantNumber::ParseFloat("-0");
  // The assertion stops the test before an empty optional is dereferenced. The sign bit is then
  // read directly, since -0.0f == 0.0f would hide a lost sign.
  ASSERT_TRUE(negativeZero.has_value());
  EXPECT_TRUE(std::signbit(*negativeZero));

  EXPECT_TRUE(std::isnan(*InvariantNumber::ParseFloat(" NaN ")));
  EXPECT_EQ(InvariantNumber::ParseFloat("infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(InvariantNumber::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(InvariantNumber::Format(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(InvariantNumber::Format(-std::numeric_limits<float>::infinity()), "-Infinity");

  EXPECT_EQ(InvariantNumber::Format(0.1f), "0.1");
  EXPECT_EQ(InvariantNumber::Format(1.5f), "1.5");
  EXPECT_EQ(InvariantNumber::Format(100.0f), "100");
  EXPECT_EQ(InvariantNumber::Format(0.1), "0.1");
}

// Every float text written reads back to the very same bits.
TEST(InvariantNumber, FloatTextsRoundTrip) {
  // The fixed values cover both zeros, the subnormal and normal minimum and the lowest finite
  // float. 16777217 is 2^24 + 1, so the literal itself is already rounded to 16777216.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               0.1f,
                               -3.4028235e38f,
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::epsilon(),
                               16777217.0f,
                               123456.789f};
  // The fixed seed yields the same bit patterns on each run, so a failure can be repeated.
  std::mt19937 generator(12345);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = generator();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Random bits also form NaNs and infinities. They are left out because the text "NaN" cannot
    // carry a NaN's payload bits back.
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const float value : values) {
    const std::string text = InvariantNumber::Format(value);
    const std::optional<float> back = InvariantNumber::ParseFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    std::uint32_t a;
    std::uint32_t b;
    // Bits are compared because == would accept 0.0f in place of -0.0f.
    std::memcpy(&a, &value, sizeof a);
    std::memcpy(&b, &*back, sizeof b);
    ASSERT_EQ(a, b) << text;
  }
  for (const double value : {0.1, 1e300, 5e-324, -2.2250738585072014e-308}) {
    EXPECT_EQ(InvariantNumber::ParseDouble(InvariantNumber::Format(value)), value);
  }
}

}  // namespace
}  // namespace engine
