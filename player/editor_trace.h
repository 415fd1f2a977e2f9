// The player's trace of the level editor, after each frame, one line per change: "editor: frame
// N: open "ID" | "TITLE" | tiles T" when a layout opens in the editor, "editor: frame N: palette
// category C | item I" when the palette's choice changes, "editor: frame N: held NAME" when the
// held piece changes (the six-tile group as "group", nothing as "none"), "editor: frame N:
// dirty" / "clean" as the unsaved-changes flag changes, and "editor: frame N: closed" when the
// editor goes.
#pragma once

#include <iosfwd>
#include <string>

namespace player {

class EditorTrace {
 public:
  void AfterFrame(long long frame, std::ostream& out);

 private:
  bool open_ = false;
  std::string palette_;
  std::string held_;
  std::string dirty_;
};

}  // namespace player
