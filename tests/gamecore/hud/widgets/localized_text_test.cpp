// Tests of the localized text elements: LocalizedString, LocalizedText and LocalizedTextList.
#include "gamecore/hud/widgets/localized_text.h"

#include "engine/core/runtime.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/widgets/localized_text_list.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore::testing {
namespace {

using Args = LocalizedString::Args;
using Text = LocalizedString::OptionalText;

class LocalizedStringTest : public HudTest {};
class LocalizedTextTest : public HudTest {
 protected:
  // A LocalizedText beside a Text whose authored text is "authored"; Start has not run yet.
  LocalizedText* MakeLabel(const std::string& sceneKey, bool withText = true) {
    auto* object = engine::GameObject::Create("Label");
    if (withText) object->AddComponent<engine::ui::Text>()->SetText("authored");
    auto* label = object->AddComponent<LocalizedText>();
    label->Key = sceneKey;
    return label;
  }
  static std::string Shown(const LocalizedText* label) {
    return label->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
  }
};
class LocalizedTextListTest : public HudTest {};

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
    LocalizedString s;
    s.Target = MakeText("T");
    s.Set(c.key, c.args, c.prefix, c.suffix);
    EXPECT_EQ(s.Resolve(), c.expected);
    EXPECT_EQ(s.Target->GetText(), c.expected.value_or("authored"));
    EXPECT_EQ(s.HasTarget(), !c.key.empty());
  }
}

TEST_F(LocalizedStringTest, SetWithAKeyAloneDropsEarlierArgumentsPrefixAndSuffix) {
  LocalizedString s;
  s.Target = MakeText("T");
  s.Set("value", Args{{7}}, "<", ">");
  EXPECT_EQ(s.Target->GetText(), "<Value 7>");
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
  s.Refresh();
  EXPECT_EQ(s.Target->GetText(), "Wert 1,5");
}

TEST_F(LocalizedStringTest, WithoutALiveTargetRefreshWritesNothing) {
  LocalizedString s;
  s.Set("title");  // no target at all
  EXPECT_FALSE(s.HasTarget());
  engine::ui::Text* text = MakeText("T");
  s.Target = text;
  s.Refresh();
  EXPECT_EQ(text->GetText(), "Title");
  engine::Runtime::Current().DestroyImmediate(&text->GetGameObject());
  s.Set("other");  // the destroyed Text is not touched
  EXPECT_FALSE(s.HasTarget());
  EXPECT_EQ(s.Resolve(), "Other");
}

TEST_F(LocalizedStringTest, AnInvalidFormatShowsUnformattedWithOneErrorPerKey) {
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
  EXPECT_EQ(tooFew.Target->GetText(), "{0} and {1}");
  SwitchLanguage("de");
  bad.Refresh();
  EXPECT_EQ(bad.Target->GetText(), "Schlecht {0");
}

TEST_F(LocalizedTextTest, FirstEnableWritesNothingAndStartShowsTheSceneKeyOverAnEarlierSetKey) {
  LocalizedText* label = MakeLabel("title");
  EXPECT_EQ(Shown(label), "authored");
  EXPECT_FALSE(label->Localized->Target.IsAlive());
  label->SetKey("other");  // before start: finds the Text and shows it, then start replaces it
  EXPECT_EQ(Shown(label), "Other");
  StepFrames(1);
  EXPECT_EQ(Shown(label), "Title");
  EXPECT_EQ(label->Key, "title");
  label->SetKey("value", Args{{2}}, "(", ")");
  EXPECT_EQ(Shown(label), "(Value 2)");
  EXPECT_EQ(label->Key, "title");  // the scene key is not changed
}

TEST_F(LocalizedTextTest, AnEmptySceneKeyLeavesTheAuthoredTextUntilSetKey) {
  LocalizedText* label = MakeLabel("");
  StepFrames(2);
  EXPECT_EQ(Shown(label), "authored");
  label->SetKey("title");
  EXPECT_EQ(Shown(label), "Title");
}

TEST_F(LocalizedTextTest, LanguageSwitchesReachItWhileEnabledAndOnItsNextEnable) {
  LocalizedText* label = MakeLabel("title");
  StepFrames(1);
  SwitchLanguage("de");
  EXPECT_EQ(Shown(label), "Titel");
  label->SetEnabled(false);
  SwitchLanguage("en");
  EXPECT_EQ(Shown(label), "Titel");
  label->SetEnabled(true);
  EXPECT_EQ(Shown(label), "Title");
}

TEST_F(LocalizedTextTest, WithoutATextEachEnsureTargetLogsAndALaterSetKeyLooksAgain) {
  ExpectLog(engine::LogType::Log, hud_names::kMissingTextTarget, 3);
  LocalizedText* label = MakeLabel("", /*withText=*/false);
  StepFrames(1);  // start: one look
  label->SetKey("title", Args{{1}});
  label->SetKey("other");
  EXPECT_EQ(label->Localized->Key, "other");  // stored although nothing is shown
  label->GetGameObject().AddComponent<engine::ui::Text>();
  label->SetKey("title");
  EXPECT_EQ(Shown(label), "Title");
}

TEST_F(LocalizedTextTest, AMalformedTextStillFollowsTheLanguage) {
  ExpectLog(engine::LogType::Error, "'fmt.bad'", 1);
  LocalizedText* label = MakeLabel("");
  StepFrames(1);
  label->SetKey("fmt.bad", Args{{1}});
  EXPECT_EQ(Shown(label), "Bad {0");
  SwitchLanguage("de");
  EXPECT_EQ(Shown(label), "Schlecht {0");
}

TEST_F(LocalizedTextTest, ADestroyedTargetIsReplacedOnTheNextSetKey) {
  LocalizedText* label = MakeLabel("title");
  StepFrames(1);
  engine::Runtime::Current().DestroyImmediate(label->GetGameObject().GetComponent<engine::ui::Text>());
  SwitchLanguage("de");  // writes nothing
  label->GetGameObject().AddComponent<engine::ui::Text>()->SetText("fresh");
  SwitchLanguage("en");
  EXPECT_EQ(Shown(label), "fresh");
  label->SetKey("other");
  EXPECT_EQ(Shown(label), "Other");
}

TEST_F(LocalizedTextListTest, RefreshesEveryElementButLeavesEmptyKeysAsAuthored) {
  auto strings = std::make_shared<LocalizedStringArray>();
  for (const char* key : {"title", "", "other"}) {
    auto s = std::make_shared<LocalizedString>();
    s->Target = MakeText(std::string("T") + key);
    s->Key = key;
    strings->push_back(s);
  }
  auto* list = engine::GameObject::Create("List")->AddComponent<LocalizedTextList>();
  list->Strings = strings;
  StepFrames(1);  // start
  EXPECT_EQ((*strings)[0]->Target->GetText(), "Title");
  EXPECT_EQ((*strings)[1]->Target->GetText(), "authored");
  EXPECT_EQ((*strings)[2]->Target->GetText(), "Other");
  SwitchLanguage("de");
  EXPECT_EQ((*strings)[0]->Target->GetText(), "Titel");
  list->SetEnabled(false);
  SwitchLanguage("en");
  EXPECT_EQ((*strings)[2]->Target->GetText(), "Anderes");
  list->SetEnabled(true);
  EXPECT_EQ((*strings)[2]->Target->GetText(), "Other");
  list->Strings.reset();
  list->RefreshAll();  // a missing array: nothing
}

}  // namespace
}  // namespace gamecore::testing
