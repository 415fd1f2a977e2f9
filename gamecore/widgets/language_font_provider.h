// The fonts of the three languages that need their own: a text in one of them gets that font
// with automatic size fitting; any other language gets the text's own font and fitting back.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class LanguageFontProvider : public engine::Component {
 public:
  // The provider that woke last; none before.
  static LanguageFontProvider* Instance();

  engine::Ref<engine::ui::Font> FontA;
  engine::Ref<engine::ui::Font> FontB;
  engine::Ref<engine::ui::Font> FontC;

  void Apply(engine::ui::Text& text, engine::ui::Font* defaultFont, bool defaultBestFit) const;

  static void Reset();

 protected:
  void Awake() override;
};

}  // namespace gamecore
