// LevelThumbnailCapture: renders the main camera into a 768 × 432 image over two frames and
// hands its JPEG bytes (quality 75) to a callback. Without a main camera the routine ends at its
// first step and the callback is never called.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/coro/coroutine.h"

namespace gamecore {

inline constexpr int kThumbnailWidth = 768;
inline constexpr int kThumbnailHeight = 432;
inline constexpr int kThumbnailQuality = 75;

engine::Coroutine LevelThumbnailCapture(std::function<void(std::vector<std::uint8_t>)> callback);

}  // namespace gamecore
