// MaterialPropertyPreset: a float a creature renderer's material slot takes when the creature
// starts (state key 0) or dies (state key 1). Set up in the prefab.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace gamecore {

class MaterialPropertyPreset : public engine::Component {
 public:
  std::string propertyName;
  float value = 0.0f;
  std::int32_t materialSlot = 0;
  std::int32_t stateKey = 0;  // 0 applied at start, 1 at death
};

}  // namespace gamecore
