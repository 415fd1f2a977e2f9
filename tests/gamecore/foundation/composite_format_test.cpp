// Tests of composite formats of shown texts.
#include "gamecore/foundation/composite_format.h"

#include "gamecore/foundation/number_culture.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using CompositeFormatTest = gamecore::testing::GameTest;

TEST_F(CompositeFormatTest, PlaceholdersTakeTheirArgumentsAndDoubledBracesStandForOne) {
  const std::vector<FormatArg> args{7, 1.5, "text", 0.25f, std::int64_t{-3}};
  // Arguments are picked by index, so they may come out of order and more than once: 7 fills both
  // the second and the last place.
  EXPECT_EQ(CompositeFormat::Format("{1} {0} {2} {3} {4} {0}", args), "1.5 7 text 0.25 -3 7");
  EXPECT_EQ(CompositeFormat::Format("{{0}} is {0}", args), "{0} is 7");
  EXPECT_EQ(CompositeFormat::Format("", args), "");
  EXPECT_EQ(CompositeFormat::Format("plain", {}), "plain");
  NumberCulture::SetByName("de-DE");
  // The culture applies to the arguments, so 1.5 becomes "1,5"; the slash is plain format text.
  EXPECT_EQ(CompositeFormat::Format("{0}/{1}", {1.5, 10}), "1,5/10");
}

TEST_F(CompositeFormatTest, InvalidFormatsThrow) {
  // With one argument, index 0 is the valid one: "{1}" is out of range, and the twenty-digit index
  // must be refused, not wrapped.
  for (const char* text : {"{", "}", "a { b", "{0", "{x}", "{0:F2}", "{ 0}", "{1}", "{99999999999999999999}", "{}"}) {
    EXPECT_THROW(CompositeFormat::Format(text, {1}), FormatError) << text;
  }
}

}  // namespace
}  // namespace gamecore
