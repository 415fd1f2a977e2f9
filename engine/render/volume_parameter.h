// Volume parameters: a value and its override flag. A volume's setting takes part in the blend
// only while its override is on. The value setter is the checked write (clamped kinds keep the
// value inside their range); Override switches the flag on and stores the value as given.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/animation_curve.h"

namespace engine {

// What the blend of a volume stack sees of every parameter kind.
class VolumeParameterBase {
 public:
  virtual ~VolumeParameterBase() = default;
  bool overrideState = false;

  // Takes the other parameter's value (same kind) at weight t: 1 replaces; below 1 floats and
  // vectors interpolate, other kinds switch at any weight above 0.
  virtual void BlendFrom(const VolumeParameterBase& other, float t) = 0;
  // Copies value and override flag from the same kind.
  virtual void CopyFrom(const VolumeParameterBase& other) = 0;
};

template <class T>
T InterpolateParameter(const T& from, const T& to, float t) {
  if constexpr (std::is_same_v<T, float>) {
    return from + (to - from) * t;
  } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
    return from + (to - from) * t;
  } else {
    return t > 0.0f ? to : from;
  }
}

template <class T>
class VolumeParameter : public VolumeParameterBase {
 public:
  VolumeParameter() = default;
  explicit VolumeParameter(T initial, bool overrideOn = false) : value(std::move(initial)) {
    overrideState = overrideOn;
  }

  // The stored value. Writes that must respect a kind's limits go through SetValue.
  T value{};

  const T& Value() const { return value; }
  virtual void SetValue(T v) { value = std::move(v); }
  // Override on, the value stored raw (no clamping).
  void Override(T v) {
    overrideState = true;
    value = std::move(v);
  }

  void BlendFrom(const VolumeParameterBase& other, float t) override {
    value = InterpolateParameter(value, static_cast<const VolumeParameter<T>&>(other).value, t);
  }
  void CopyFrom(const VolumeParameterBase& other) override {
    const auto& source = static_cast<const VolumeParameter<T>&>(other);
    value = source.value;
    overrideState = source.overrideState;
  }
};

// A number kept inside [min, max] by every write through SetValue.
template <class T>
class ClampedParameter : public VolumeParameter<T> {
 public:
  ClampedParameter(T initial, T minValue, T maxValue, bool overrideOn = false)
      : VolumeParameter<T>(initial, overrideOn), min(minValue), max(maxValue) {}
  void SetValue(T v) override { this->value = std::clamp(v, min, max); }

  const T min;
  const T max;
};

using BoolParameter = VolumeParameter<bool>;
using IntParameter = VolumeParameter<int>;
using FloatParameter = VolumeParameter<float>;
using ClampedIntParameter = ClampedParameter<int>;
using ClampedFloatParameter = ClampedParameter<float>;
using ColorParameter = VolumeParameter<Color>;
using Vector2Parameter = VolumeParameter<Vector2>;
using Vector3Parameter = VolumeParameter<Vector3>;
using TextureParameter = VolumeParameter<Ref<Object>>;
using AnimationCurveParameter = VolumeParameter<AnimationCurve>;
// A layer mask (bit n: layer n); -1 holds every layer.
using LayerMaskParameter = VolumeParameter<int>;

}  // namespace engine
