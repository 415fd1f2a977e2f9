// TileMarker: the marker of kind 0. When its trigger fires it dissolves the tile it sits on, or
// the board object on its cell (a fresh ground object takes that one's place), then refreshes
// the placement index around the cell.
#pragma once

#include <vector>

#include "engine/coro/coroutine.h"
#include "engine/render/material.h"
#include "gamecore/presentation/marker_base.h"

namespace gamecore {

class TileMarker : public MarkerBase {
 public:
  // One second of real time, whatever the game speed or pause.
  static constexpr float kDissolveSeconds = 1.0f;
  static int DissolvePropertyId();

  std::int32_t GetKind() const override { return 0; }
  void OnTriggered() override;

  // Gives the target's renderers dissolving copies, dissolves them and destroys the target.
  static engine::Coroutine DissolveRoutine(engine::Ref<engine::GameObject> target);
};

}  // namespace gamecore
