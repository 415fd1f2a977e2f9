// SpawnerEffect: every 10 game-clock seconds the creature releases a copy of half its strength,
// which joins the level 2 s later if its maker still lives.
#pragma once

#include <cstdint>

#include "engine/coro/coroutine.h"
#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class SpawnerEffect : public CreatureEffect {
 public:
  static constexpr float kInterval = 10.0f;
  static constexpr float kCopyWait = 2.0f;
  static constexpr float kCopyFactor = 0.5f;

  float timer = 0.0f;  // game-clock seconds to the next spawn
  std::int32_t remainingSpawns = 0;

  void Attach(Creature& owner) override;
  void Tick() override;
  bool IsActive() const override { return true; }
  void Expire() override {}
  void SetCount(std::int32_t n) { remainingSpawns = n; }
  void AddCount(std::int32_t n) { remainingSpawns += n; }

 private:
  static engine::Coroutine SpawnRoutine(engine::Ref<Creature> owner);
};

}  // namespace gamecore
