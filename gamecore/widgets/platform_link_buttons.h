// The link to the game's platform page in the current language, opened by a pad button, a key
// or an on-screen button (the key is ignored while an input field is selected; neither works
// while the on-screen keyboard is open).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "gamecore/input/input_types.h"

namespace gamecore {

class PlatformLinkButtons : public engine::Component {
 public:
  bool Listening = false;
  InputKey Key = InputKey::P;
  LogicalButton PadButton = LogicalButton::North;

  // The link of the current language (the default link for a language without one).
  static std::string LinkForCurrentLanguage();
  static void OpenLink();
  // For an on-screen button's click event.
  void OnClick() { OpenLink(); }

 protected:
  void Update() override;
};

}  // namespace gamecore
