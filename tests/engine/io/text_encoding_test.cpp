// UTF-8 decoding with replacement, and file bytes decoded by their byte-order mark.
#include "engine/io/text_encoding.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(TextEncodingTest, IllFormedSubpartsBecomeOneReplacementEach) {
  struct Case {
    std::string in;
    std::u32string codePoints;
  };
  const Case cases[] = {
      {"a\xC3\xA9z", U"a\u00E9z"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xE2\x82", U"\uFFFD"},                  // truncated: one subpart
      {"\xE2\x82x", U"\uFFFDx"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong lead is no start at all
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate's encoding
      {"\xFF", U"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.in), c.codePoints) << c.in;
    EXPECT_EQ(SanitizeUtf8(c.in), EncodeUtf8(c.codePoints)) << c.in;
    // The validity check agrees with the decoder, also past an ASCII run read eight at a time.
    const bool wellFormed = c.codePoints.find(U'\uFFFD') == std::u32string::npos;
    EXPECT_EQ(IsValidUtf8(c.in), wellFormed) << c.in;
    EXPECT_EQ(IsValidUtf8("12345678abc" + c.in + "defgh"), wellFormed) << c.in;
  }
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("keep \xEF\xBF\xBD as is"));
  const char32_t pastTheEnd[] = {0x110000, 0xD800};
  EXPECT_EQ(EncodeUtf8(std::u32string_view(pastTheEnd, 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(SanitizeUtf8("keep \xEF\xBF\xBD as is"), "keep \xEF\xBF\xBD as is");
}

TEST(TextEncodingTest, ByteOrderMarksChooseTheDecoding) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\xEF\xBB\xBFhi", "hi"},
      {"\xFF\xFEh\0i\0"s, "hi"},
      {"\xFE\xFF\0h\0i"s, "hi"},
      {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},  // surrogate pair, little-endian
      {"\xFF\xFE\x00\xD8"s, "\xEF\xBF\xBD"},              // lone high surrogate
      {"\xFF\xFEh"s, "\xEF\xBF\xBD"},                     // odd byte left over
      {"\xFF\xFE\0\0h\0\0\0"s, "h"},
      {"\0\0\xFE\xFF\0\0\0h"s, "h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeTextBytes(c.bytes), c.text);
    EXPECT_EQ(DecodeTextBytesInPlace(std::string(c.bytes)), c.text);
  }
}

}  // namespace
}  // namespace engine
