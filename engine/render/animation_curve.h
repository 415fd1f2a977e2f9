// Animation curves: keys with tangents, evaluated as cubic Hermite segments between keys and
// held flat before the first and after the last key.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  int weightedMode = 0;  // 0: neither side weighted (the only mode evaluated)
  float inWeight = 0.0f;
  float outWeight = 0.0f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), both tangents the slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  // 0 for a curve without keys.
  float Evaluate(float time) const;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  std::vector<Keyframe> keys_;  // in time order
};

}  // namespace engine
