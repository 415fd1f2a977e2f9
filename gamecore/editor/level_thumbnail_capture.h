// LevelThumbnailCapture: renders the level's thumbnail and hands back its JPEG bytes. Stand-in:
// the routine calls back one frame later with no bytes; the render and the encoding come with
// the editor's own work.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/coro/coroutine.h"
#include "engine/coro/waits.h"

namespace gamecore {

inline engine::Coroutine LevelThumbnailCapture(std::function<void(std::vector<std::uint8_t>)> callback) {
  co_await engine::NextFrame();
  if (callback) callback({});
}

}  // namespace gamecore
