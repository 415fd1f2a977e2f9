// Tests of LocalizedText: its start and enable order, language switches and missing targets.
#include "gamecore/hud/widgets/localized_text.h"

#include "engine/core/runtime.h"
#include "gamecore/hud/hud_names.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore::testing {
namespace {

using Args = LocalizedString::Args;

class LocalizedTextTest : public HudTest {
 protected:
  // A LocalizedText beside a Text whose authored text is "authored"; Start has not run yet.
  LocalizedText* MakeLabel(const std::string& sceneKey, bool withText = true) {
    // The object is active, so the label is enabled while its key is still empty. The key set
    // afterwards is there in time for start, which waits for the next frame.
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
TEST_F(LocalizedTextTest, FirstEnableWritesNothingAndStartShowsTheSceneKeyOverAnEarlierSetKey) {
  LocalizedText* label = MakeLabel("title");
  EXPECT_EQ(Shown(label), "authored");
  // The first enable does not even look for the Text; start or SetKey does that.
  EXPECT_FALSE(label->Localized->Target.IsAlive());
  label->SetKey("other");  // before start: finds the Text and shows it, then start replaces it
  EXPECT_EQ(Shown(label), "Other");
  StepFrames(1);
  // Start goes by the scene key in Key, while SetKey had changed only the string in Localized, so
  // "Other" is lost.
  EXPECT_EQ(Shown(label), "Title");
  EXPECT_EQ(label->Key, "title");
  label->SetKey("value", Args{{2}}, "(", ")");
  EXPECT_EQ(Shown(label), "(Value 2)");
  EXPECT_EQ(label->Key, "title");  // the scene key is not changed
}

TEST_F(LocalizedTextTest, AnEmptySceneKeyLeavesTheAuthoredTextUntilSetKey) {
  LocalizedText* label = MakeLabel("");
  StepFrames(2);
  // The second frame shows that no later step blanks the text either: an empty key has nothing to
  // show.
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
  // The disabled label misses the switch and keeps the German text. Enabling it again after start
  // refreshes it, unlike the first enable.
  EXPECT_EQ(Shown(label), "Titel");
  label->SetEnabled(true);
  EXPECT_EQ(Shown(label), "Title");
}

TEST_F(LocalizedTextTest, WithoutATextEachEnsureTargetLogsAndALaterSetKeyLooksAgain) {
  // The three looks are the one at start and one for each of the two SetKey calls. The third
  // SetKey finds the new Text and logs nothing.
  ExpectLog(engine::LogType::Log, hud_names::kMissingTextTarget, 3);
  LocalizedText* label = MakeLabel("", /*withText=*/false);
  StepFrames(1);  // start: one look
  label->SetKey("title", Args{{1}});
  label->SetKey("other");
  EXPECT_EQ(label->Localized->Key, "other");  // stored although nothing is shown
  label->GetGameObject().AddComponent<engine::ui::Text>();
  // A failed look is not remembered, so a Text added late is picked up here.
  label->SetKey("title");
  EXPECT_EQ(Shown(label), "Title");
}

TEST_F(LocalizedTextTest, AMalformedTextStillFollowsTheLanguage) {
  // One error for two failed formats: the language switch tries again with the same key and must
  // not log a second time.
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
  // Only the Text component goes. The label stays enabled and keeps receiving language switches
  // with a dead target.
  engine::Runtime::Current().DestroyImmediate(label->GetGameObject().GetComponent<engine::ui::Text>());
  SwitchLanguage("de");  // writes nothing
  label->GetGameObject().AddComponent<engine::ui::Text>()->SetText("fresh");
  SwitchLanguage("en");
  // A language switch writes to the known target but does not search for a new one, so the added
  // Text is left alone until SetKey looks again.
  EXPECT_EQ(Shown(label), "fresh");
  label->SetKey("other");
  EXPECT_EQ(Shown(label), "Other");
}

}  // namespace
}  // namespace gamecore::testing
