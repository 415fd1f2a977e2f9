// UpcomingTileStrip: the strip of preview slots that shows the next tiles of the deck, a scene
// singleton. Stand-in: the visible slot count, the slot objects, which tile each slot shows and
// the copy of the tile in hand; the stripped visual copies come with the interface's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/transform.h"

namespace gamecore {

class UpcomingTileStrip : public engine::Component {
 public:
  static UpcomingTileStrip* Instance() { return engine::SceneInstance<UpcomingTileStrip>::Get(); }

  int visibleSlotCount = 3;
  std::vector<engine::Ref<engine::GameObject>> slots;
  // Per slot, the tile whose copy it shows; absent for an empty slot.
  std::vector<engine::Ref<engine::GameObject>> shown;

  // When the last slot is occupied, the shown copies move one slot forward (the first one
  // goes); then the tile, if any, goes into the first empty slot.
  void PushTile(engine::GameObject* tile) {
    shown.resize(slots.size());
    if (shown.empty()) return;
    if (shown.back().IsAlive()) {
      shown.erase(shown.begin());
      shown.emplace_back();
    }
    if (tile == nullptr) return;
    for (auto& slot : shown) {
      if (!slot.IsAlive()) {
        slot = tile;
        return;
      }
    }
  }

  // Every slot from the visible count on is emptied and hidden (the placeholder copies come
  // with the interface's own work).
  void ResetSlots() {
    shown.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (static_cast<int>(i) < visibleSlotCount) continue;
      shown[i] = engine::Ref<engine::GameObject>();
      if (slots[i]) slots[i]->SetActive(false);
    }
  }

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
