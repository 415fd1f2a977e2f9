// FeatureListener: what a component on a tile feature's object (or its children) hears of the
// feature's waves, and the value the feature saves and restores for it. Implemented by the
// combat code's creature modifiers.
#pragma once

namespace gamecore {

class Creature;

class FeatureListener {
 public:
  virtual ~FeatureListener() = default;
  virtual void OnCreatureSpawned(Creature& creature) = 0;
  virtual void OnWaveEnded() = 0;
  virtual void SetValue(float value) = 0;
  virtual float GetValue() = 0;
};

}  // namespace gamecore
