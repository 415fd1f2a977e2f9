// Tests of TextStyling, IntStringCache and GlobalEvents.
#include "gamecore/foundation/text_styling.h"

#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/int_string_cache.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks the text helpers of the foundation: quote escaping, markup and clipping, glyph widths,
// cached number texts and the global events. The styling helpers are called with plain values and
// compared with fixed results, and lengths are counted in decoded characters and not in UTF-8
// bytes. The cache and event tests run on the game fixture and look at state that outlives a
// single call: the address of a cached string, and the list of listeners.
TEST(TextStyling, EscapeAndUnescape) {
  struct Case {
    const char* input;
    const char* escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"it's", "it&apos;s"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"'\"'", "&apos;&quot;&apos;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(TextStyling::EscapeText(c.input), c.escaped);
    EXPECT_EQ(TextStyling::UnescapeText(TextStyling::EscapeText(c.input)), c.input);
  }
  EXPECT_EQ(TextStyling::UnescapeText(""), "");
  EXPECT_EQ(TextStyling::UnescapeText("Bob&apos;s &quot;level&quot;"), "Bob's \"level\"");
}

TEST(TextStyling, StyleAndClip) {
  struct Case {
    std::string input;
    int baseSize;
    std::string expected;
  };
  // Twenty letters, exactly the visible limit, so one more letter in a row tips it into clipping.
  const std::string twenty = "abcdefghijklmnopqrst";
  // A big mark adds 4 to the base size and a small one takes 6 off: 30 gives 34 and 24, and 4
  // gives -2. The last row has 21 characters in 22 bytes; a byte count would cut it one x too
  // early.
  const Case cases[] = {
      {"", 30, ""},
      {"<big>Hi</big> there", 30, "<size=34>Hi</size> there"},
      {"<SMALL>tiny</Small>", 30, "<size=24>tiny</size>"},
      // Exactly 20 visible characters keep their markup.
      {"<big>" + twenty.substr(0, 10) + "</big>" + twenty.substr(10), 20,
       "<size=24>" + twenty.substr(0, 10) + "</size>" + twenty.substr(10)},
      // 21 are clipped to 20 and "...", without markup.
      {"<b>" + twenty + "u</b>", 20, twenty + "..."},
      {"<color=#ff0000>" + twenty + "</color>", 20, "<color=#ff0000>" + twenty + "</color>"},
      // A small mark under a base size below 6 gives a negative size tag, still markup.
      {"<small>" + twenty + "</small>", 4, "<size=-2>" + twenty + "</size>"},
      {"<small>" + twenty + "u</small>", 4, twenty + "..."},
      // Characters, not bytes: 21 two-byte letters clip after 20.
      {std::string(21 * 1, 'x').replace(0, 1, "\xC3\xA9"), 20,
       "\xC3\xA9" + std::string(19, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(TextStyling::StyleAndClip(c.input, c.baseSize), c.expected);
  }
}

TEST(TextStyling, StripTags) {
  EXPECT_EQ(TextStyling::StripTags("<big>a</big><small>b</small><b>c</b><i>d</i>"), "abcd");
  // Tag names match in either case, and a size may carry a minus sign, which StyleAndClip can
  // produce for small base sizes.
  EXPECT_EQ(TextStyling::StripTags("<Color=red>e</COLOR><size=12>f</size><size=-3>g</size>"), "efg");
  // Angle brackets that form no known tag are the player's text and stay.
  EXPECT_EQ(TextStyling::StripTags("a < b > c"), "a < b > c");
}

TEST(TextStyling, MeasureWidth) {
  GlyphFont font;
  font.SetAdvance(U'a', 12, FontStyle::Normal, 7);
  font.SetAdvance(U'\u00E9', 12, FontStyle::Normal, 8);
  font.SetAdvance(U'a', 12, FontStyle::Bold, 9);
  EXPECT_EQ(TextStyling::MeasureWidth("", font, 12, FontStyle::Normal), 0u);
  // 7 + 7 + 8 = 22: the two bytes of the accented letter are looked up as one character.
  EXPECT_EQ(TextStyling::MeasureWidth("aa\xC3\xA9", font, 12, FontStyle::Normal), 22u);
  EXPECT_EQ(TextStyling::MeasureWidth("a", font, 12, FontStyle::Bold), 9u);
  // Unknown character, size or style: the fallback width.
  EXPECT_EQ(TextStyling::MeasureWidth("az", font, 12, FontStyle::Normal), 7u + TextStyling::kMissingGlyphWidth);
  // Widths are registered per size and not scaled, so size 14 does not borrow the entry for size
  // 12.
  EXPECT_EQ(TextStyling::MeasureWidth("a", font, 14, FontStyle::Normal), TextStyling::kMissingGlyphWidth);
}

TEST(TextStyling, IntersperseAndKinds) {
  EXPECT_EQ(TextStyling::Intersperse(""), "");
  // The separator follows the last character too, and does not split the two-byte letter.
  EXPECT_EQ(TextStyling::Intersperse("a\xC3\xA9"), std::string("a") + TextStyling::kLetterSeparator +
                                                       "\xC3\xA9" + TextStyling::kLetterSeparator);
  EXPECT_EQ(TextStyling::TextForKind(1), TextStyling::TextForKind(16));
  for (int kind : {1, 2, 4, 8, 32}) EXPECT_FALSE(TextStyling::TextForKind(kind).empty()) << kind;
  EXPECT_NE(TextStyling::TextForKind(2), TextStyling::TextForKind(4));
  // The kinds are single values, not flags to combine: 3 and 5 give an empty text although 1, 2
  // and 4 have one.
  for (int kind : {0, 3, 5, 64, -1}) EXPECT_EQ(TextStyling::TextForKind(kind), "") << kind;
}

using IntStringCacheTest = gamecore::testing::GameTest;

TEST_F(IntStringCacheTest, CachedTextsAreMadeOnceAndNegativesShowZero) {
  EXPECT_EQ(IntStringCache::ToText(-5), "0");
  EXPECT_EQ(IntStringCache::ToText(7), "7");
  // Comparing addresses shows that both calls return the same stored string; equal contents alone
  // would also pass for a fresh copy.
  EXPECT_EQ(&IntStringCache::ToText(7), &IntStringCache::ToText(7));
  const std::string* first = &IntStringCache::ToText(12345);
  EXPECT_EQ(*first, "12345");
  EXPECT_EQ(&IntStringCache::ToText(12345), first);
  // Get and ToText share one entry for a number.
  EXPECT_EQ(&IntStringCache::Get(12345), first);
  EXPECT_EQ(IntStringCache::ToText(9223372036854775807LL), "9223372036854775807");
  // Format keeps the sign that ToText replaces with "0".
  EXPECT_EQ(IntStringCache::Format(-42), "-42");
}

using GlobalEventsTest = gamecore::testing::GameTest;

// Kept outside the test because the listener is a plain function and cannot capture a local. The
// same function pointer serves to add and to remove it.
int uiScaleRaises = 0;
void OnUiScale() { ++uiScaleRaises; }

TEST_F(GlobalEventsTest, ListenersJoinAndLeave) {
  // The counter outlives a test run, so a repeated run in the same process has to start from zero.
  uiScaleRaises = 0;
  GlobalEvents::UiScaleChanged().Add(&OnUiScale);
  GlobalEvents::UiScaleChanged().Raise();
  GlobalEvents::LanguageChanged().Raise();
  GlobalEvents::ViewRefreshRequested().Raise();
  // One raise of its own event counts; the two other events must not reach this listener.
  EXPECT_EQ(uiScaleRaises, 1);
  GlobalEvents::UiScaleChanged().Remove(&OnUiScale);
  GlobalEvents::UiScaleChanged().Raise();
  EXPECT_EQ(uiScaleRaises, 1);
}

}  // namespace
}  // namespace gamecore
