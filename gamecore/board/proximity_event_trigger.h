// ProximityEventTrigger: raises its own event once, when its tile becomes active or a tile is
// placed close to it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/board/board_types.h"

namespace gamecore {

class HexTile;

class ProximityEventTrigger : public engine::Component {
 public:
  // A placement fires the trigger only when its squared distance is strictly less.
  static constexpr float kTriggerDistanceSquared = 30.0f;
  // The editor marker stands this far above the trigger.
  static constexpr float kMarkerHeight = 45.0f;

  std::int32_t number = 0;  // given by the level editor
  engine::Event<> triggered;  // raised once, when the trigger fires
  bool fired = false;
  engine::Ref<engine::GameObject> marker;  // the editor marker

  // Every enabled trigger, in the order of enabling.
  static const std::vector<engine::Ref<ProximityEventTrigger>>& AllTriggers();

  static void Reset();

  void OnTilePlaced(HexTile* tile);
  void Fire();
  ProximityTriggerState GetState() const { return {number, fired}; }
  void SetState(const ProximityTriggerState& state) {
    number = state.value;
    fired = state.flag;
  }

 protected:
  // In the editor: the trigger marker above the trigger.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace gamecore
