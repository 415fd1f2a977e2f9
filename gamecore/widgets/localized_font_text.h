// Gives a text the font of the current language (through the language font provider) at each
// enable and each language change, keeping the text's own font and fitting as its defaults.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class LocalizedFontText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Text;
  engine::Ref<engine::ui::Font> DefaultFont;
  bool DefaultBestFit = false;

  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore
