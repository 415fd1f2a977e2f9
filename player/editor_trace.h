// The player's trace of the level editor, after each frame, one line per change: "editor: frame
// N: open "ID" | "TITLE" | half size H | tiles T | objects O | cell (0, 0) at (SX, SY)" when a
// layout opens in the editor (the board's pieces and the screen point of cell (0, 0) in pixels
// from the bottom-left corner), "editor: frame N: palette
// category C | item I" when the palette's choice changes, "editor: frame N: held NAME" when the
// held piece changes (the six-tile group as "group", nothing as "none"), "editor: frame N:
// dirty" / "clean" as the unsaved-changes flag changes, and "editor: frame N: closed" when the
// editor goes.
//
// On the board: "editor: frame N: cell (X, Y): tile K, object T, erase inspect sides" when the
// pointed cell or what it allows changes (K and T the kinds or "none"; the actions only those the
// cell allows), "placed tile K at (X, Y)" / "placed object T at (X, Y)" for each piece that comes
// onto the board (a replaced one too), "erased tile K at (X, Y)" / "erased object T at (X, Y)" for
// each that goes, "turned tile K at (X, Y) to R" / "turned object T at (X, Y) to R" when a piece
// on the board turns (R in sixth turns), "sides tile K at (X, Y): S S S S S S" when a tile's side
// kinds change, and after an export "exported FILE", then "thumbnail FILE" when the image was
// copied beside it or "no thumbnail" when the platform cloud has none.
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
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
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
  void TraceBoard(long long frame, std::ostream& out, bool opened);
  void TraceExport(long long frame, std::ostream& out, bool opened);

  // What stands on a cell: the tile's and the object's ids and kinds (kind -1: none).
  struct CellContent {
    engine::ObjectId tile{};
    int tileKind = -1;
    engine::ObjectId object{};
    int objectKind = -1;
    int tileTurn = 0;     // the tile's rotation in sixth turns
    std::string sides;    // the tile's six side kinds
    int objectTurn = 0;   // the object's rotation in sixth turns
  };
  // A file's last write, or none while it does not exist.
  struct FileStamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  // What the trace's own cloud read of the thumbnail found: unset until it answers.
  struct CloudAnswer {
    std::optional<bool> found;
  };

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
  std::map<std::pair<int, int>, CellContent> board_;
  std::string cell_;
  std::optional<FileStamp> layoutFile_;
  std::optional<FileStamp> imageFile_;
  std::shared_ptr<CloudAnswer> cloud_;
};

}  // namespace player
