// Volume parameters: a value and its override flag. A volume's setting takes part in the blend
// only while its override is on; setting a value through Override switches it on.
#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

template <class T>
struct VolumeParameter {
  bool overrideState = false;
  T value{};

  void Override(T v) {
    overrideState = true;
    value = v;
  }
};

using BoolParameter = VolumeParameter<bool>;
using FloatParameter = VolumeParameter<float>;
using ColorParameter = VolumeParameter<Color>;
using TextureParameter = VolumeParameter<Ref<Object>>;

}  // namespace engine
