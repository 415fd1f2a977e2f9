// Reading and feeding the player's input script.
#include "player/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <system_error>

#include "engine/input/input_system.h"

namespace player {
namespace {

// The words are views into line, so they hold only while the script's text lives. '\r' separates
// words as a blank does, so a line ending in "\r\n" parses like one ending in "\n". A blank line
// gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The pointer test refuses leftover characters: "12a" stops at the a and fails, and so do "1.5",
// "+3" and an empty word. A minus sign passes, so the callers check the range themselves.
bool ToInt(std::string_view text, long long& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// All digits, but more than a long long holds.
bool IsTooLarge(std::string_view text) {
  long long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc::result_out_of_range && ptr == text.data() + text.size();
}

// from_chars also accepts "inf" and "nan". The finite test turns them away, so the range
// comparisons in ParseEvent never meet a NaN, which would slip through them.
bool ToFloat(std::string_view text, float& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
}

bool ToUpDown(std::string_view text, bool& down) {
  if (text == "down") {
    down = true;
    return true;
  }
  if (text == "up") {
    down = false;
    return true;
  }
  return false;
}

bool ToSide(std::string_view text, bool& left) {
  if (text == "left" || text == "right") {
    left = text == "left";
    return true;
  }
  return false;
}

std::optional<engine::MouseButton> ToMouseButton(std::string_view text) {
  using engine::MouseButton;
  if (text == "left") return MouseButton::Left;
  if (text == "right") return MouseButton::Right;
  if (text == "middle") return MouseButton::Middle;
  if (text == "forward") return MouseButton::Forward;
  if (text == "back") return MouseButton::Back;
  return std::nullopt;
}

// Tries the values from 0 through Start against their names, so a button numbered above Start
// would not be found.
std::optional<engine::GamepadButton> ToPadButton(std::string_view text) {
  for (int b = 0; b <= static_cast<int>(engine::GamepadButton::Start); ++b) {
    const auto button = static_cast<engine::GamepadButton>(b);
    if (text == engine::GamepadButtonName(button)) return button;
  }
  return std::nullopt;
}

// The event of one line's words after the frame, or an error text.
std::optional<engine::InputEvent> ParseEvent(const std::vector<std::string_view>& w, std::string& error) {
  using engine::InputEvent;
  // w[0] is the frame and counts towards n: "5 key A down" has n = 4. The test for fewer than two
  // words also keeps w[1] in range below.
  const std::size_t n = w.size();
  if (n < 2) {
    error = "an event needs a device and what happens";
    return std::nullopt;
  }
  bool down = false;
  bool left = true;
  float x = 0, y = 0;
  if (w[1] == "key") {
    if (n != 4 || !ToUpDown(w[3], down)) {
      error = "expected: key NAME down|up";
      return std::nullopt;
    }
    const auto key = engine::KeyFromName(w[2]);
    if (!key || !engine::IsValidKey(*key)) {
      error = "unknown key '" + std::string(w[2]) + "' (the key names are listed in the README, "
              "under \"The player\")";
      return std::nullopt;
    }
    return InputEvent::KeyChange(*key, down);
  }
  if (w[1] == "mouse") {
    // A bad number does not return here but falls through to the shared message: "5 mouse move 3
    // x" fails this test, is no scroll, and with five words is no button either.
    if (n == 5 && w[2] == "move" && ToFloat(w[3], x) && ToFloat(w[4], y)) return InputEvent::MouseMoveTo(x, y);
    if (n == 5 && w[2] == "scroll" && ToFloat(w[3], x) && ToFloat(w[4], y)) return InputEvent::MouseScrollBy(x, y);
    const auto button = n == 4 ? ToMouseButton(w[2]) : std::nullopt;
    if (button && ToUpDown(w[3], down)) return InputEvent::MouseButtonChange(*button, down);
    error = "expected: mouse move X Y, mouse scroll X Y or mouse BUTTON down|up";
    return std::nullopt;
  }
  if (w[1] == "pad") {
    long long pad = 0;
    // The range is tested while pad is still a long long. The cast to int below could otherwise
    // fold a huge number onto a valid pad, such as 4294967297 onto 1.
    if (n < 4 || !ToInt(w[2], pad) || pad < 0 || pad > 1000) {
      error = "expected: pad P ... with P a pad number from 0 to 1000";
      return std::nullopt;
    }
    const int p = static_cast<int>(pad);
    if (n == 4 && w[3] == "connect") return InputEvent::PadConnect(p);
    if (n == 4 && w[3] == "disconnect") return InputEvent::PadDisconnect(p);
    if (n == 4 && w[3] == "remove") return InputEvent::PadRemove(p);
    // The form is tested before the range, so "trigger left 1.5" gets a message naming 1.5, while
    // "trigger left x" falls through to the general one.
    if (n == 6 && w[3] == "trigger" && ToSide(w[4], left) && ToFloat(w[5], x)) {
      if (x < 0.0f || x > 1.0f) {
        error = "a trigger value runs from 0 to 1, not " + std::string(w[5]);
        return std::nullopt;
      }
      return InputEvent::PadTriggerValue(p, left, x);
    }
    if (n == 7 && w[3] == "stick" && ToSide(w[4], left) && ToFloat(w[5], x) && ToFloat(w[6], y)) {
      // Each axis is limited by itself, so the corner 1 1 passes although its length is about
      // 1.41. The message quotes X when X is out of range, else Y: for 0.5 -1.2 it names -1.2.
      if (std::abs(x) > 1.0f || std::abs(y) > 1.0f) {
        error = "a stick value runs from -1 to 1, not " + std::string(std::abs(x) > 1.0f ? w[5] : w[6]);
        return std::nullopt;
      }
      return InputEvent::PadStickValue(p, left, x, y);
    }
    const auto button = n == 5 ? ToPadButton(w[3]) : std::nullopt;
    if (button && ToUpDown(w[4], down)) return InputEvent::PadButtonChange(p, *button, down);
    error = "expected: pad P connect|disconnect|remove, pad P BUTTON down|up, "
            "pad P trigger left|right V or pad P stick left|right X Y";
    return std::nullopt;
  }
  error = "unknown device '" + std::string(w[1]) + "' (key, mouse or pad)";
  return std::nullopt;
}

}  // namespace

// Works in three steps: parse the lines in file order, sort the events by frame, then check the
// pads in that sorted order. The first error ends it with no script, so a malformed line is
// reported before any unconnected pad. A text without events gives a valid, empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  int lineNumber = 0;
  std::size_t pos = 0;
  auto fail = [&](int line, const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  while (pos <= text.size()) {
    // The last line may lack a newline: find then returns npos, which min cuts to the text's size.
    // pos becomes size + 1 and the loop ends.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const auto words = Words(line);
    // The '#' is looked for in the first word, so an indented comment is skipped too. After an
    // event it is just another word: "5 key A down # jump" fails for its word count.
    if (words.empty() || words[0].front() == '#') continue;
    long long frame = 0;
    // Must come before the ToInt test, which fails for such a number as well and would answer
    // 9223372036854775808 with the message about whole numbers.
    if (IsTooLarge(words[0])) {
      return fail(lineNumber, "frame " + std::string(words[0]) + " is too large (at most " +
                                  std::to_string(std::numeric_limits<long long>::max()) + ")");
    }
    if (!ToInt(words[0], frame) || frame < 1) {
      return fail(lineNumber, "a line starts with its frame, a whole number from 1");
    }
    std::string what;
    auto event = ParseEvent(words, what);
    if (!event) return fail(lineNumber, what);
    script.events_.push_back(ScriptedEvent{frame, *event, lineNumber});
  }
  // The sort must be stable: with "5 pad 0 connect" directly above "5 pad 0 south down", swapping
  // the two equal frames would make the check below refuse the script.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });

  // In the order the events are fed, a pad must have been connected before anything else
  // happens to it: the input system drops the events of a pad it never had.
  std::set<int> connected;
  for (const ScriptedEvent& e : script.events_) {
    using engine::InputEventKind;
    const InputEventKind kind = e.event.kind;
    // The set holds pads connected at some point so far. Disconnect and remove do not take a pad
    // out, so later events for it still pass.
    if (kind == InputEventKind::PadConnect) {
      connected.insert(e.event.pad);
      continue;
    }
    const bool padEvent = kind == InputEventKind::PadButton || kind == InputEventKind::PadTrigger ||
                          kind == InputEventKind::PadStick || kind == InputEventKind::PadDisconnect ||
                          kind == InputEventKind::PadRemove;
    if (padEvent && connected.count(e.event.pad) == 0) {
      const std::string pad = std::to_string(e.event.pad);
      return fail(e.line, "pad " + pad + " is not connected by this frame (a line 'N pad " + pad +
                              " connect' must come first)");
    }
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
  auto cannotRead = [&](int code) {
    error = "cannot read the input script " + path.string() + ": " +
            std::error_code(code, std::generic_category()).message();
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return cannotRead(errno);
  std::string text;
  struct stat info {};
  int readError = 0;
  if (::fstat(fd, &info) != 0) {
    // errno is saved at once, because the close below may change it before the message is built.
    readError = errno;
  } else if (S_ISDIR(info.st_mode)) {
    // A folder can be opened for reading, so it is told apart here and reported with the system's
    // own text for EISDIR.
    readError = EISDIR;
  } else {
    char buffer[8192];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      // A read may return less than the buffer holds, so the loop goes on until one returns 0. A
      // read interrupted by a signal (EINTR) is tried again.
      if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        readError = errno;
        break;
      }
    }
  }
  ::close(fd);
  if (readError != 0) return cannotRead(readError);
  auto script = Parse(text, error);
  // Parse knows only the line, so the path is put in front here. Read errors have returned above
  // with the path already in their text.
  if (!script) error = path.string() + ": " + error;
  return script;
}

// next_ only moves forward, so frames must be fed in rising order. With events at 1, 3, 3 and 7,
// Feed(1) returns 1 and Feed(3) returns 2; Feed(9) then steps over the event at 7 without queueing
// it and returns 0.
int InputScript::Feed(long long frame, std::ostream* trace) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // frames already past
  int fed = 0;
  while (next_ < events_.size() && events_[next_].frame == frame) {
    const engine::InputEvent& event = events_[next_].event;
    engine::InputSystem::QueueEvent(event);
    if (trace != nullptr) *trace << "input: frame " << frame << ": " << event.Describe() << "\n";
    ++next_;
    ++fed;
  }
  return fed;
}

// Counts from next_, so events that Feed stepped over as past are not included.
std::size_t InputScript::Unfed() const { return events_.size() - next_; }

}  // namespace player
