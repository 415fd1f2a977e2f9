// UpcomingTileStrip: the HUD row that previews the next tiles of the deck, a scene singleton.
// Each visible slot shows at most one lifeless copy of an upcoming tile: only its transforms,
// renderers and visual marker, without its goal slot, so no gameplay part of it (tile, rewards,
// goal, feature, host, powers, colliders) runs or joins a registry, moved to the preview layer
// for its own camera. When the last visible slot is taken a push shifts the previews one slot
// toward the front. The slots beyond the visible count hold placeholder copies from level
// set-up on, so pushes only land in visible slots. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace gamecore {

class UpcomingTileStrip : public engine::Component {
 public:
  static constexpr float kVisualScale = 0.5f;

  static UpcomingTileStrip* Instance();

  // The slots' objects (their transforms hold the copies), front first.
  std::vector<engine::Ref<engine::GameObject>> Slots;
  int VisibleCount = 3;

  // When the last visible slot holds exactly one child, the previews shift toward the front;
  // then a live tile's copy goes into the first empty slot (none when every slot is taken).
  void PushTile(engine::GameObject* tile);
  // A placeholder copy of the tile factory's shared tile prefab into every slot from the
  // visible count on, each such slot hidden.
  void ResetSlots();
  // One lifeless copy of source under slot, at its origin, on the preview layer.
  void PutCopy(const engine::GameObject& source, engine::GameObject& slot);
  static void SetLayerRecursive(engine::GameObject& object, int layer);

  // The copy of the tile in hand: the first child of the first slot; null when there is none.
  engine::Transform* HeldTileCopy() const;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
