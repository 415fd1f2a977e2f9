// The number of input updates begun since start-up: controls stamp their changes with it, so
// "this frame" means "in the latest update" without touching every control each frame.
#pragma once

#include <cstdint>

namespace engine::detail {

// One counter for the process (an inline function's static is shared by every library).
inline std::int64_t& InputUpdateCounter() {
  static std::int64_t count = 0;
  return count;
}

}  // namespace engine::detail
