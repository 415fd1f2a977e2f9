// TriggerFlagZone: a trigger on a building's model that uncovers hidden creatures while they are
// inside it (their FlagEffect's shown flag cleared on entering, set again on leaving).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class TriggerFlagZone : public engine::Component {
 public:
  // Shown while the host is selected and its attacker prefers flagged creatures.
  engine::Ref<engine::GameObject> visual;

 protected:
  void OnTriggerEnter(engine::Collider& other) override { React(other, true); }
  void OnTriggerExit(engine::Collider& other) override { React(other, false); }

 private:
  static void React(engine::Collider& other, bool entering);
};

}  // namespace gamecore
