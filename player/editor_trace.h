// The player's trace of the level editor, after each frame, one line per change: "editor: frame
// N: open "ID" | "TITLE" | tiles T" when a layout opens in the editor, "editor: frame N: palette
// category C | item I" when the palette's choice changes, "editor: frame N: held NAME" when the
// held piece changes (the six-tile group as "group", nothing as "none"), "editor: frame N:
// dirty" / "clean" as the unsaved-changes flag changes, and "editor: frame N: closed" when the
// editor goes.
//
// While a panel is open: "editor: frame N: settings tab T" and one line per control of the
// shown page, "editor: frame N: settings NAME: VALUE" (fields quoted, toggles on/off, steppers
// their shown option) and "settings selected NAME", or for the cell inspector "editor: frame N:
// inspector (X, Y)" and "inspector attachment A on|off", "attachment B on|off", "power K", "trigger N|none",
// "marker slot S: trigger T | kind K"; all lines when the panel opens, then each line that
// changed; "editor: frame N: settings closed" / "inspector closed".
//
// The radial menu: "radial: frame N: open "TITLE"", one "radial: frame N: row I "LABEL""
// line per entry (with " | locked" and " | disabled"), "radial: frame N: lit S" (or "lit none")
// when the pointed sector changes, "radial: frame N: chosen S" after an entry ran, a row line
// again when its label changed, and "radial: frame N: closed".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace player {

class EditorTrace {
 public:
  void AfterFrame(long long frame, std::ostream& out);

 private:
  void TracePanels(long long frame, std::ostream& out);
  void TraceRadial(long long frame, std::ostream& out);

  bool open_ = false;
  std::string panel_;
  std::vector<std::string> panelLines_;
  bool radialOpen_ = false;
  std::vector<std::string> rowLines_;
  std::int32_t lit_ = -2;
  std::vector<std::int32_t> chosen_;
  bool listening_ = false;
  engine::ObjectId menuId_{};
  std::string palette_;
  std::string held_;
  std::string dirty_;
};

}  // namespace player
