// Tests of the language-following text: its defaults, enable, language changes, no provider.
#include "gamecore/widgets/localized_font_text.h"

#include "content/widgets/widget_ui.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/language_fonts_support.h"

namespace gamecore::testing {
namespace {

// Checks that a text swaps its font when the language changes and returns to the font and fitting
// it had in the scene. Build sets both before adding the component, because the component takes
// them as its defaults when it wakes. SwitchTo sets the language and then raises the change event
// that an enabled component reacts to.
class LocalizedFontTextTest : public LanguageFontsTest {
 protected:
  LocalizedFontText* Build() {
    own = engine::ui::Font::Create("Scene font");
    engine::GameObject* object = RectObject("Title");
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFont(own);
    text->SetResizeTextForBestFit(false);
    return object->AddComponent<LocalizedFontText>();
  }
  engine::ui::Font* own = nullptr;
};

TEST_F(LocalizedFontTextTest, FollowsLanguageChangesAndRestoresItsOwnFont) {
  LanguageFontProvider* provider = content::BuildLanguageFontProvider();
  // Switched before the text exists, so the font checked below can only come from enabling and not
  // from an event.
  SwitchTo(kFontLanguageB);
  LocalizedFontText* localized = Build();
  EXPECT_EQ(localized->DefaultFont.Get(), own);
  EXPECT_FALSE(localized->DefaultBestFit);
  EXPECT_EQ(localized->Text->GetFont(), provider->FontB.Get());  // applied on enable
  SwitchTo(kFontLanguageC);
  EXPECT_EQ(localized->Text->GetFont(), provider->FontC.Get());
  SwitchTo("de");
  EXPECT_EQ(localized->Text->GetFont(), own);
  EXPECT_FALSE(localized->Text->ResizeTextForBestFit());
  // Disabled, it no longer listens.
  localized->SetEnabled(false);
  SwitchTo(kFontLanguageA);
  EXPECT_EQ(localized->Text->GetFont(), own);
  // Enabling again reads the current language, which catches up with the change missed while
  // disabled.
  localized->SetEnabled(true);
  EXPECT_EQ(localized->Text->GetFont(), provider->FontA.Get());
}

// No provider is built, so neither enabling nor the event finds a font to apply.
TEST_F(LocalizedFontTextTest, WithoutAProviderTheSceneFontStays) {
  SwitchTo(kFontLanguageA);
  LocalizedFontText* localized = Build();
  SwitchTo(kFontLanguageB);
  EXPECT_EQ(localized->Text->GetFont(), own);
  EXPECT_FALSE(localized->Text->ResizeTextForBestFit());
}

}  // namespace
}  // namespace gamecore::testing
