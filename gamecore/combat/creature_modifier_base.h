// CreatureModifierBase: what a creature spawner's modifier components share. Each strengthens
// every creature its feature spawns; most grow with the rounds played past the first, less the
// layout's offset for the modifier's key. The multiplier can be raised in play and is saved with
// the tile. As the feature's listener: a spawn applies the modifier, a restore multiplies the
// fresh modifier by the saved multiplier.
#pragma once

#include <cstdint>

#include "gamecore/board/feature_listener.h"

namespace gamecore {

class Creature;

class CreatureModifierBase : public FeatureListener {
 public:
  virtual void Apply(Creature& creature) = 0;
  // Called after each wave; no modifier uses it.
  virtual void OnWaveFinished() {}
  virtual void Multiply(float factor) { multiplier_ *= factor; }
  virtual float GetMultiplier() const { return multiplier_; }

  // r: the current level's rounds counter minus 1, and 0 below 2.
  static std::int32_t RoundsPlayed();
  // s(k) = r - the layout's offset for key k (0 without one); negative when the offset is larger.
  static std::int32_t Strength(std::int32_t key);

  void OnCreatureSpawned(Creature& creature) final { Apply(creature); }
  void OnWaveEnded() final { OnWaveFinished(); }
  void SetValue(float value) final { Multiply(value); }
  float GetValue() final { return GetMultiplier(); }

 protected:
  float multiplier_ = 1.0f;
  bool warned_ = false;  // the modifier has warned of a floored strength
};

}  // namespace gamecore
