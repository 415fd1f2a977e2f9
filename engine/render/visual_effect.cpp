// VisualEffect: the named property tables.
#include "engine/render/visual_effect.h"

namespace engine {

// Stores the named values in two separate maps, so one name can hold an unsigned integer and a
// float at once; setting overwrites, and the getters use find, so reading an unset name adds no
// entry.
void VisualEffect::SetUInt(const std::string& name, std::uint32_t value) { uints_[name] = value; }

std::uint32_t VisualEffect::GetUInt(const std::string& name) const {
  const auto it = uints_.find(name);
  return it == uints_.end() ? 0u : it->second;
}

bool VisualEffect::HasUInt(const std::string& name) const { return uints_.count(name) != 0; }

void VisualEffect::SetFloat(const std::string& name, float value) { floats_[name] = value; }

float VisualEffect::GetFloat(const std::string& name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
