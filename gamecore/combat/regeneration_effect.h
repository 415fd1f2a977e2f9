// RegenerationEffect: heals its creature at a rate per game-clock second while active.
#pragma once

#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class RegenerationEffect : public CreatureEffect {
 public:
  explicit RegenerationEffect(float rate) : rate(rate) {}

  float rate = 0.0f;
  bool active = false;

  void Attach(Creature& owner) override;
  void Tick() override;
  bool IsActive() const override { return active; }
  void Expire() override {}
  void Suspend() { active = false; }
  void Resume() { active = true; }
};

}  // namespace gamecore
