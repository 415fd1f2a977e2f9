// HuntedCreature: the creature of hunting levels. Its death scores a kill and checks whether the
// level is won; getting through costs so many lives that the level is lost at once.
#pragma once

#include <cstdint>

#include "engine/coro/coroutine.h"
#include "engine/math/vector3.h"
#include "gamecore/combat/creature.h"

namespace gamecore {

class HuntedCreature : public Creature {
 public:
  static constexpr std::int32_t kLivesCost = 10000;
  static constexpr std::int32_t kKillAchievement = 4;
  static constexpr float kHintBack = 50.0f;
  static constexpr float kHintDistance = 300.0f;
  static constexpr float kHintSeconds = 3.0f;

  std::int32_t LivesCost() const override { return kLivesCost; }
  void OnKilled(int sourceId) override;

  // The win check: on a hunting level with no live hunted creature left, won when every boost
  // building has fired; otherwise, on the hint level, the camera visits an unfired building.
  static void CheckAllCleared();

 private:
  static engine::Coroutine FocusRoutine(engine::Vector3 point);
};

}  // namespace gamecore
