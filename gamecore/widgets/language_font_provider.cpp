// The language font choice.
#include "gamecore/widgets/language_font_provider.h"

#include "engine/core/scene_instance.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {

// Chooses a text's font from the current language code. The scene's provider claims the shared
// instance on wake, and texts reach it through that instance.
LanguageFontProvider* LanguageFontProvider::Instance() { return engine::SceneInstance<LanguageFontProvider>::Get(); }
void LanguageFontProvider::Reset() { engine::SceneInstance<LanguageFontProvider>::Reset(); }
void LanguageFontProvider::Awake() { engine::SceneInstance<LanguageFontProvider>::Claim(this); }

// Changes only the text passed in, once per call, so a language change needs a new call. The
// caller supplies the defaults because the text may already carry a font set here earlier.
void LanguageFontProvider::Apply(engine::ui::Text& text, engine::ui::Font* defaultFont, bool defaultBestFit) const {
  const std::string& code = Localization::CurrentLanguage();
  engine::ui::Font* font = nullptr;
  if (code == kFontLanguageA) {
    font = FontA.Get();
  } else if (code == kFontLanguageB) {
    font = FontB.Get();
  } else if (code == kFontLanguageC) {
    font = FontC.Get();
  } else {
    // Both values are written back, which also undoes the fitting that one of the three languages
    // switched on.
    text.SetFont(defaultFont);
    text.SetResizeTextForBestFit(defaultBestFit);
    return;
  }
  text.SetFont(font);
  text.SetResizeTextForBestFit(true);  // marks the text dirty only when it was off
}

}  // namespace gamecore
