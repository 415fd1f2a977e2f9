// Tests of the language font provider: the font and fitting per language code, and the dirty
// marks a change of them leaves.
#include "gamecore/widgets/language_font_provider.h"

#include "content/widgets/widget_ui.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/language_fonts_support.h"

namespace gamecore::testing {
namespace {

using LanguageFontProviderTest = LanguageFontsTest;

// Checks which font and fitting setting the provider gives a text for the current language, and
// when that marks the text for a rebuild. The language is global state in Localization, so a test
// sets it before calling Apply. Apply also receives the text's own font and fitting, which it
// falls back to for languages without a special font.
TEST_F(LanguageFontProviderTest, EachOfTheThreeCodesGetsItsFontWithFittingOthersTheDefaults) {
  LanguageFontProvider* provider = content::BuildLanguageFontProvider();
  EXPECT_EQ(LanguageFontProvider::Instance(), provider);
  auto* text = RectObject("Text")->AddComponent<engine::ui::Text>();
  engine::ui::Font* own = engine::ui::Font::Create("Own");
  const struct {
    const char* code;
    engine::ui::Font* font;
    bool fit;
  } cases[] = {{kFontLanguageA, provider->FontA.Get(), true},
               {kFontLanguageB, provider->FontB.Get(), true},
               {kFontLanguageC, provider->FontC.Get(), true},
               {"de", own, false},
               {"xx", own, false}};
  // The same text serves all rows, so the last two also prove that fitting is switched off again
  // after the third language.
  for (const auto& c : cases) {
    Localization::SetLanguage(c.code);
    provider->Apply(*text, own, false);
    EXPECT_EQ(text->GetFont(), c.font) << c.code;
    EXPECT_EQ(text->ResizeTextForBestFit(), c.fit) << c.code;
  }
}

TEST_F(LanguageFontProviderTest, SwitchingFittingOnMarksTheTextOnceOnly) {
  LanguageFontProvider* provider = content::BuildLanguageFontProvider();
  auto* text = RectObject("Text")->AddComponent<engine::ui::Text>();
  Localization::SetLanguage(kFontLanguageA);
  // The null default font is not used here, because this language takes the provider's font.
  provider->Apply(*text, nullptr, false);
  EXPECT_EQ(text->GetFont()->Name(), content::kFontNameA);
  EXPECT_TRUE(text->ResizeTextForBestFit());
  EXPECT_TRUE(text->IsLayoutDirty());
  EXPECT_TRUE(text->IsVerticesDirty());
  // Clears the marks of the first Apply; otherwise the checks below could not tell whether the
  // second one left new marks.
  engine::ui::Canvas::ForceUpdateCanvases();
  provider->Apply(*text, nullptr, false);  // the same font, fitting already on
  EXPECT_FALSE(text->IsLayoutDirty());
  EXPECT_FALSE(text->IsVerticesDirty());
}

}  // namespace
}  // namespace gamecore::testing
