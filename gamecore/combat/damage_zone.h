// DamageZone: a short-lived trigger area that starts the corrosion of the creatures inside it:
// stacks applications per creature every 0.25 s of game-clock time (the first on the frame after
// it came in), and the zone switches itself off after 3 s of game-clock time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"

namespace gamecore {

class AttackerBase;
class Creature;

struct ZoneEntry {
  engine::Ref<Creature> creature;
  float timer = 0.0f;
};

class DamageZone : public engine::Component {
 public:
  static constexpr float kLifetimeSeconds = 3.0f;
  static constexpr float kTickSeconds = 0.25f;

  std::int32_t sourceTag = 0;
  engine::Ref<AttackerBase> attacker;
  std::vector<ZoneEntry> entries;
  std::int32_t stacks = 0;

  void Setup(std::int32_t tag, AttackerBase* owner, std::int32_t stackCount);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static engine::Coroutine LifetimeRoutine(engine::Ref<DamageZone> self);
};

}  // namespace gamecore
