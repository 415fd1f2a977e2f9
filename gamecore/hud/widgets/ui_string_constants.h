// Shared text pieces that popups and panels pass as the first format argument of their
// localized texts (the colour markup their values are shown in). Fixed at start.
#pragma once

namespace gamecore {

class UiStringConstants {
 public:
  // The feature detail popup and the building host detail popup.
  static constexpr const char* TextA = "<color=#8FD694>";
  // Kept with the others; no screen uses it.
  static constexpr const char* TextB = "<color=#9DC3F0>";
  // The upgrade selection panel and the level details panel.
  static constexpr const char* TextC = "<color=#F2C46D>";
  // The board-object info popup, the power info popup and the feature detail popup.
  static constexpr const char* TextD = "<color=#F08A7E>";
};

}  // namespace gamecore
