// Helpers of the editor's self-filling widgets: a stepper set without its event, a stored value
// with no option shown as the nearest one, the decimal options and their parse, and the guard
// under which a widget's own fill leaves the dirty flag alone.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "gamecore/widgets/option_stepper.h"

namespace gamecore::editor_fill {

inline void SetQuietly(OptionStepper& stepper, std::int32_t index) {
  const bool suppressed = stepper.EventsSuppressed;
  stepper.SetEventsSuppressed(true);
  stepper.SetIndex(index);
  stepper.SetEventsSuppressed(suppressed);
}

// Index with notification when the list has it; otherwise the nearest index without an event,
// so the stored value stays until the player steps. Nothing on an empty list.
inline void ShowIndex(OptionStepper& stepper, std::int32_t index) {
  if (stepper.Options.empty()) return;
  const auto last = static_cast<std::int32_t>(stepper.Options.size()) - 1;
  if (index >= 0 && index <= last) {
    stepper.SetIndex(index);
  } else {
    SetQuietly(stepper, std::clamp(index, 0, last));
  }
}

inline std::vector<std::string> Decimals(std::int64_t first, std::int64_t last, std::int64_t step) {
  std::vector<std::string> options;
  if (step <= 0) step = 1;
  options.reserve(static_cast<std::size_t>(std::max<std::int64_t>(1, (last - first) / step + 1)));
  for (std::int64_t n = first; n <= last; n += step) options.push_back(std::to_string(n));
  if (options.empty()) options.push_back(std::to_string(first));
  return options;
}

inline std::int32_t ParseLabel(const OptionStepper& stepper) {
  const std::string text = stepper.LabelText();
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class Guard {
 public:
  explicit Guard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Guard() { flag_ = before_; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace gamecore::editor_fill
