// TriggerZone: a trigger volume that fades the creatures inside it by how deep they are in it.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace gamecore {

class TriggerZone : public engine::Component {
 public:
  // Sets the fade level of a live creature on the other collider's object: 0.5 within half the
  // zone's x extent of its centre, falling linearly to 0 at the zone's x extent plus the other
  // collider's z extent.
  void OnCreatureInside(engine::Collider& other);

 protected:
  void Awake() override;
  // The level follows the creature while it stays inside, from the frame it enters.
  void OnTriggerEnter(engine::Collider& other) override { OnCreatureInside(other); }
  void OnTriggerStay(engine::Collider& other) override { OnCreatureInside(other); }

 private:
  engine::Ref<engine::Collider> collider_;  // the zone's own collider, cached on wake
};

}  // namespace gamecore
