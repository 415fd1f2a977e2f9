// Tests of the random hint: its key lists by input mode, the text it shows, an empty list.
#include "gamecore/widgets/random_localized_text.h"

#include <set>
#include <stdexcept>

#include "engine/core/time.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/language_fonts_support.h"

namespace gamecore::testing {
namespace {

// Builds a hint beside a text component and checks which keys it collects for the input mode,
// which texts it then shows and how it fails without keys. The keys are gathered while the hint is
// being built, so a test must set the mode before calling Build. The hint is never handed its text
// component, which is why Build adds that one first.
class RandomLocalizedTextTest : public LanguageFontsTest {
 protected:
  RandomLocalizedText* Build() {
    engine::GameObject* object = RectObject("Hint");
    object->AddComponent<engine::ui::Text>();
    return object->AddComponent<RandomLocalizedText>();
  }
};

TEST_F(RandomLocalizedTextTest, PointerModeDrawsFromSixKeysAndShowsTheirTexts) {
  // The fixed seed makes the draws the same on each run, and 200 of them leave practically no
  // chance of missing one of six keys.
  engine::Random::InitState(7);
  RandomLocalizedText* hint = Build();
  ASSERT_EQ(hint->Keys.size(), 6u);
  std::set<std::string> texts{hint->Text->GetText()};
  for (int i = 0; i < 200; ++i) {
    hint->ShowRandomText();
    texts.insert(hint->Text->GetText());
  }
  std::set<std::string> expected;
  for (const char* key : kRandomTextKeys) expected.insert(Localization::Get(key));
  for (const char* key : kRandomTextPointerKeys) expected.insert(Localization::Get(key));
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(texts.count("hint.undo"), 0u);  // every key has an English text
}

TEST_F(RandomLocalizedTextTest, GamepadModeKeepsFourKeysEvenAfterTheModeChanges) {
  InputMode::SetMode(true);
  RandomLocalizedText* hint = Build();
  EXPECT_EQ(hint->Keys.size(), 4u);
  InputMode::SetMode(false);
  // Switching off and on again does not gather the keys anew, so the list made in gamepad mode
  // stays at four.
  hint->SetEnabled(false);
  hint->SetEnabled(true);
  EXPECT_EQ(hint->Keys.size(), 4u);
}

TEST_F(RandomLocalizedTextTest, AnEmptyKeyListIsARangeError) {
  RandomLocalizedText* hint = Build();
  // Cleared only after the build, so the error comes from this later draw and not from waking.
  hint->Keys.clear();
  EXPECT_THROW(hint->ShowRandomText(), std::out_of_range);
}

}  // namespace
}  // namespace gamecore::testing
