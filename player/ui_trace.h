// The player's trace of what the dialogs, notices, the idle demo and the help book show: after
// each frame, a line per change ("dialog: frame N: ...", "confirm: frame N: ...", "notice: frame
// N: ...", "idle: frame N: demo on|off", "help: frame N: page P ..." followed by a line per
// block of the page, "results: frame N: ..." for the results screen and "popup: frame N: ..."
// for the current info popup, each ending in "closed").
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

namespace player {

class UiTrace {
 public:
  void AfterFrame(long long frame, std::ostream& out);

  // A text in double quotes with quotes, backslashes and line breaks escaped.
  static std::string Quote(const std::string& text);
  // A glyph as its sprite's name: key sprites by their key-table name, pad sprites by the input
  // script's button name.
  static std::string GlyphName(const std::string& spriteName);

 private:
  std::string dialog_;   // the last description printed, empty while never shown
  std::string confirm_;
  std::set<std::uint64_t> notices_;  // ids of the notices already printed
  bool idle_ = false;               // the demo was on at the last frame
  std::string help_;                // the page last printed, all its lines
  std::string results_;
  std::string popup_;
};

}  // namespace player
