// The player's input script: frame-stamped keyboard, mouse and gamepad events read from a
// text file and fed to the input system frame by frame, so runs can be driven end to end.
//
// One event per line; blank lines and lines starting with '#' are skipped. Frames count from
// 1 (the first frame the player runs); an event stamped N reaches the devices in frame N.
//   N key NAME down|up              NAME as in the key table: A, Space, Escape, LeftAlt, F1
//                                   (case-sensitive; None is not a key)
//   N mouse move X Y                pointer position in pixels
//   N mouse left|right|middle|forward|back down|up
//   N mouse scroll X Y              wheel movement in that frame
//   N pad P connect|disconnect|remove  P from 0 to 1000; any other event of a pad needs a
//                                   connect of that pad in an earlier frame or line
//   N pad P BUTTON down|up          south east west north leftshoulder rightshoulder
//                                   lefttrigger righttrigger leftstickpress rightstickpress
//                                   dpadup dpaddown dpadleft dpadright select start
//   N pad P trigger left|right V    V from 0 to 1
//   N pad P stick left|right X Y    raw deflection, -1 to 1
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace player {

struct ScriptedEvent {
  long long frame = 1;
  engine::InputEvent event;
  int line = 0;  // where it stands in the script, counted from 1
};

class InputScript {
 public:
  // error gets "line N: what is wrong" when the text is not a valid script: a malformed line,
  // an unknown key, a value out of its range, or an event for a pad not connected by then.
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  // error gets "cannot read the input script PATH: REASON" when the file cannot be read (a
  // folder among them), else "PATH: line N: ...".
  static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);

  // Queues every event stamped frame (in file order) and writes one line per event to trace
  // when given. Returns how many were fed.
  int Feed(long long frame, std::ostream* trace);
  // Events not fed yet: after the last frame, those stamped later than it.
  std::size_t Unfed() const;

  // Events ordered by frame, file order within a frame.
  const std::vector<ScriptedEvent>& Events() const { return events_; }

 private:
  std::vector<ScriptedEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace player
