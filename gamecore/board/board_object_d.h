// BoardObjectD: switches on when a tile is placed on it and doubles the attack interval of the
// attacker on the tile's upgrade host; speeds up the creatures that touch its trigger (each touch
// refreshes their CreatureSpeedFactor); stamps game times on components.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectD : public BoardObject {
 public:
  engine::Ref<engine::GameObject> onChild;
  engine::Ref<engine::GameObject> offChild;

  void OnTilePlaced(HexTile* tile) override;
  // Stores the current game time in the time stamp on the component's object (added when
  // missing) and returns it.
  static float StampGameTime(engine::Component& component);

 protected:
  // A live creature touching the trigger gets a CreatureSpeedFactor (when it has none), whose
  // refresh time is set to the game time on every touch.
  void OnTriggerEnter(engine::Collider& other) override { Touch(other); }
  void OnTriggerStay(engine::Collider& other) override { Touch(other); }

 private:
  static void Touch(engine::Collider& other);
};

}  // namespace gamecore
