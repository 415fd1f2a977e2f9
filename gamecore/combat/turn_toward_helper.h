// TurnTowardHelper: completes a building's set-up when the building is made (the host's attacker
// set up, one level's base range doubled, the stats refreshed), so the attacker exists before a
// tile restore re-applies rewards and restores the host; and two turning functions toward a
// creature on the horizontal plane.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace gamecore {

class Creature;
class UpgradeHost;

class TurnTowardHelper : public engine::Component {
 public:
  static constexpr float kDeadBandDegrees = 5.0f;

  engine::Ref<UpgradeHost> host;

  // The set-up; runs when the helper wakes.
  void SetupBuilding();
  // Turns t about its up axis toward c by at most degreesPerSecond x the game clock's frame time;
  // nothing inside the 5-degree dead band or without a live creature.
  static void TurnToward(engine::Transform& t, const Creature* c, float degreesPerSecond);
  // The signed horizontal angle from t's forward to c (positive turning right seen from above);
  // 0 without a live creature.
  static float SignedAngleTo(const engine::Transform& t, const Creature* c);

 protected:
  void Awake() override { SetupBuilding(); }
};

}  // namespace gamecore
