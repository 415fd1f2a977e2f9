// Reading and feeding the player's input script.
#include "player/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/input/input_system.h"

namespace player {
namespace {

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

bool ToInt(std::string_view text, long long& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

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
  const std::size_t n = w.size();
  if (n < 2) {
    error = "an event needs a device and what happens";
    return std::nullopt;
  }
  bool down = false;
  bool left = true;
  float x = 0, y = 0;
  if (w[1] == "key") {
    const auto key = n == 4 ? engine::KeyFromName(w[2]) : std::nullopt;
    if (!key || *key == engine::Key::None || !ToUpDown(w[3], down)) {
      error = "expected: key NAME down|up";
      return std::nullopt;
    }
    return InputEvent::KeyChange(*key, down);
  }
  if (w[1] == "mouse") {
    if (n == 5 && w[2] == "move" && ToFloat(w[3], x) && ToFloat(w[4], y)) return InputEvent::MouseMoveTo(x, y);
    if (n == 5 && w[2] == "scroll" && ToFloat(w[3], x) && ToFloat(w[4], y)) return InputEvent::MouseScrollBy(x, y);
    const auto button = n == 4 ? ToMouseButton(w[2]) : std::nullopt;
    if (button && ToUpDown(w[3], down)) return InputEvent::MouseButtonChange(*button, down);
    error = "expected: mouse move X Y, mouse scroll X Y or mouse BUTTON down|up";
    return std::nullopt;
  }
  if (w[1] == "pad") {
    long long pad = 0;
    if (n < 4 || !ToInt(w[2], pad) || pad < 0 || pad > 1000) {
      error = "expected: pad P ... with P a pad number from 0 to 1000";
      return std::nullopt;
    }
    const int p = static_cast<int>(pad);
    if (n == 4 && w[3] == "connect") return InputEvent::PadConnect(p);
    if (n == 4 && w[3] == "disconnect") return InputEvent::PadDisconnect(p);
    if (n == 4 && w[3] == "remove") return InputEvent::PadRemove(p);
    if (n == 6 && w[3] == "trigger" && ToSide(w[4], left) && ToFloat(w[5], x)) {
      return InputEvent::PadTriggerValue(p, left, x);
    }
    if (n == 7 && w[3] == "stick" && ToSide(w[4], left) && ToFloat(w[5], x) && ToFloat(w[6], y)) {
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

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const auto words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;
    long long frame = 0;
    if (!ToInt(words[0], frame) || frame < 1) {
      error = "line " + std::to_string(lineNumber) + ": a line starts with its frame, a whole number from 1";
      return std::nullopt;
    }
    std::string what;
    auto event = ParseEvent(words, what);
    if (!event) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    }
    script.events_.push_back(ScriptedEvent{frame, *event});
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the input script " + path.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto script = Parse(text.str(), error);
  if (!script) error = path.string() + ": " + error;
  return script;
}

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

}  // namespace player
