// Tests of LocalizedString: composing, formatting in the culture, targets and invalid formats.
#include "gamecore/hud/widgets/localized_string.h"

#include "engine/core/runtime.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore::testing {
namespace {

using Args = LocalizedString::Args;
using Text = LocalizedString::OptionalText;

class LocalizedStringTest : public HudTest {};

// Set both stores the parts and writes the target. Prefix and suffix are each optional and are
// joined around the text after formatting, and the placeholder is replaced only when arguments are
// given.
TEST_F(LocalizedStringTest, ComposesPrefixTextAndSuffixAndFormatsOnlyWithArguments) {
  struct Case {
    const char* what;
    std::string key;
    Args args;
    Text prefix;
    Text suffix;
    Text expected;
  };
  const Case cases[] = {
      {"plain", "title", std::nullopt, std::nullopt, std::nullopt, "Title"},
      {"placeholder kept without arguments", "value", std::nullopt, std::nullopt, std::nullopt, "Value {0}"},
      {"one argument", "value", Args{{1.5}}, std::nullopt, std::nullopt, "Value 1.5"},
      {"text and integer arguments", "fmt.two", Args{{"a", 3}}, std::nullopt, std::nullopt, "a and 3"},
      {"prefix alone", "title", std::nullopt, "> ", std::nullopt, "> Title"},
      {"prefix and suffix", "title", std::nullopt, "[", "]", "[Title]"},
      {"suffix alone", "title", std::nullopt, std::nullopt, "!", "Title!"},
      {"missing key shows the key", "no.such.key", std::nullopt, std::nullopt, std::nullopt, "no.such.key"},
      {"empty key composes nothing", "", Args{{1}}, "p", "s", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new string and Text per case, so neither earlier parts nor earlier output carry over.
    LocalizedString s;
    s.Target = MakeText("T");
    s.Set(c.key, c.args, c.prefix, c.suffix);
    EXPECT_EQ(s.Resolve(), c.expected);
    // When nothing is composed the target keeps its "authored" text instead of being blanked.
    EXPECT_EQ(s.Target->GetText(), c.expected.value_or("authored"));
    // HasTarget needs more than a live Text: with the empty key it answers false although Target
    // is set.
    EXPECT_EQ(s.HasTarget(), !c.key.empty());
  }
}

TEST_F(LocalizedStringTest, SetWithAKeyAloneDropsEarlierArgumentsPrefixAndSuffix) {
  LocalizedString s;
  s.Target = MakeText("T");
  s.Set("value", Args{{7}}, "<", ">");
  EXPECT_EQ(s.Target->GetText(), "<Value 7>");
  // Set replaces the whole state, not just the key. Had the argument 7 stayed, the text would
  // still read "Value 7".
  s.Set("value");
  EXPECT_EQ(s.Target->GetText(), "Value {0}");
  EXPECT_FALSE(s.FormatArgs.has_value());
  EXPECT_FALSE(s.Prefix.has_value());
}

TEST_F(LocalizedStringTest, NumbersFollowTheLanguagesCulture) {
  LocalizedString s;
  s.Target = MakeText("T");
  s.Set("value", Args{{1.5}});
  EXPECT_EQ(s.Target->GetText(), "Value 1.5");
  SwitchLanguage("de");
  // The number is formatted again at refresh from the stored 1.5, so the decimal comma comes with
  // the German text.
  s.Refresh();
  EXPECT_EQ(s.Target->GetText(), "Wert 1,5");
}

TEST_F(LocalizedStringTest, WithoutALiveTargetRefreshWritesNothing) {
  LocalizedString s;
  s.Set("title");  // no target at all
  EXPECT_FALSE(s.HasTarget());
  engine::ui::Text* text = MakeText("T");
  // Assigning the target writes nothing by itself; the key stored earlier is shown by the explicit
  // Refresh.
  s.Target = text;
  s.Refresh();
  EXPECT_EQ(text->GetText(), "Title");
  engine::Runtime::Current().DestroyImmediate(&text->GetGameObject());
  s.Set("other");  // the destroyed Text is not touched
  EXPECT_FALSE(s.HasTarget());
  // Resolve composes from the key alone, so it still answers after the Text is gone.
  EXPECT_EQ(s.Resolve(), "Other");
}

TEST_F(LocalizedStringTest, AnInvalidFormatShowsUnformattedWithOneErrorPerKey) {
  // Each key may log once, though "fmt.bad" fails three times below: in Set, in the refresh after
  // it and in the refresh after the language switch.
  ExpectLog(engine::LogType::Error, "'fmt.bad'", 1);
  ExpectLog(engine::LogType::Error, "'fmt.two'", 1);
  LocalizedString bad;
  bad.Target = MakeText("Bad");
  bad.Set("fmt.bad", Args{{1}});
  EXPECT_EQ(bad.Target->GetText(), "Bad {0");
  bad.Refresh();
  LocalizedString tooFew;  // {1} with one argument
  tooFew.Target = MakeText("Few");
  tooFew.Set("fmt.two", Args{{1}});
  // One missing argument drops the formatting as a whole: {0} is not filled in although its value
  // was given.
  EXPECT_EQ(tooFew.Target->GetText(), "{0} and {1}");
  SwitchLanguage("de");
  bad.Refresh();
  EXPECT_EQ(bad.Target->GetText(), "Schlecht {0");
}

}  // namespace
}  // namespace gamecore::testing
