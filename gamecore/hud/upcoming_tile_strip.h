// UpcomingTileStrip: the HUD strip that previews the next tiles. Stand-in: its instance and the
// visible slot count; the preview copies come with the interface's own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class UpcomingTileStrip : public engine::Component {
 public:
  static UpcomingTileStrip* Instance() { return engine::SceneInstance<UpcomingTileStrip>::Get(); }

  std::int32_t visibleSlotCount = 3;

  // Fills the slots from the visible count on with placeholders and hides them (the stand-in
  // holds no slots).
  void ResetSlots() {}

  static void Reset() { engine::SceneInstance<UpcomingTileStrip>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<UpcomingTileStrip>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<UpcomingTileStrip>::Release(this); }
};

}  // namespace gamecore
