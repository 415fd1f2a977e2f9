// The player's trace of the settings page, after each frame, when it changes:
// "settings: frame N: tab T" when the page opens on a tab or the tab changes, then one line per
// row of the tab as it reads on screen, top to bottom: each label in double quotes, each
// stepper's entry as < "ENTRY" >, a value shown beside a slider after its label, a row's icons as
// [glyph]; "settings: frame N: closed" when the page closes. The selection is the menu trace's.
#pragma once

#include <iosfwd>
#include <string>

namespace player {

class SettingsTrace {
 public:
  void AfterFrame(long long frame, std::ostream& out);

 private:
  std::string shown_;  // the tab line and its rows as last printed; empty while closed
};

}  // namespace player
