// FrameCapExtensions: a frame-cap choice as frames per second (0: no cap).
#pragma once

#include <cstdint>

namespace gamecore {

struct FrameCapExtensions {
  static constexpr std::int32_t ToFrameRate(std::int32_t option) {
    switch (option) {
      case 0: return 20;
      case 1: return 30;
      case 2: return 60;
      case 3: return 180;
      default: return 0;
    }
  }
};

}  // namespace gamecore
