// The language font of one text.
#include "gamecore/widgets/localized_font_text.h"

#include "engine/core/game_object.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/widgets/language_font_provider.h"

namespace gamecore {

// Saves the text's own font and fitting on wake, before a refresh can replace them, and follows
// language changes only while enabled.
void LocalizedFontText::Awake() {
  Text = GetGameObject().GetComponent<engine::ui::Text>();
  if (const engine::ui::Text* text = Text.Get()) {
    DefaultFont = text->GetFont();
    DefaultBestFit = text->ResizeTextForBestFit();
  }
}

void LocalizedFontText::OnEnable() {
  GlobalEvents::LanguageChanged().Add(engine::Delegate<void()>::Member<&LocalizedFontText::Refresh>(this));
  // Catches up with a language change that happened while this was disabled.
  Refresh();
}

void LocalizedFontText::OnDisable() {
  // Names the same object and method as the subscription in OnEnable.
  GlobalEvents::LanguageChanged().Remove(engine::Delegate<void()>::Member<&LocalizedFontText::Refresh>(this));
}

void LocalizedFontText::Refresh() {
  const LanguageFontProvider* provider = LanguageFontProvider::Instance();
  // Without a provider the text keeps the font it has.
  if (provider == nullptr) return;
  provider->Apply(*Text, DefaultFont.Get(), DefaultBestFit);
}

}  // namespace gamecore
