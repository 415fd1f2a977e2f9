// UpcomingTileStrip: the interface strip of the next tiles. Stand-in: the scene instance and its
// slots, whose first slot's first child is the copy of the tile in hand; filling the strip
// comes with the interface's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/transform.h"

namespace gamecore {

class UpcomingTileStrip : public engine::Component {
 public:
  // The live strip, or null.
  static UpcomingTileStrip* Instance() { return engine::SceneInstance<UpcomingTileStrip>::Get(); }

  std::vector<engine::Ref<engine::GameObject>> slots;  // in strip order

  // The copy of the tile in hand: the first child of the first slot; null when there is none.
  engine::Transform* HeldTileCopy() const {
    engine::GameObject* first = slots.empty() ? nullptr : slots.front().Get();
    if (first == nullptr || first->GetTransform().ChildCount() == 0) return nullptr;
    return &first->GetTransform().GetChild(0);
  }

  static void Reset() { engine::SceneInstance<UpcomingTileStrip>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<UpcomingTileStrip>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<UpcomingTileStrip>::Release(this); }
};

}  // namespace gamecore
