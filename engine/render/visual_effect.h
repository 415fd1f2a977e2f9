// VisualEffect: a particle or shader effect with named properties, as data. Its enabled flag
// says whether it plays; the properties are what its graph would read.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {

class VisualEffect : public Component {
 public:
  void SetUInt(const std::string& name, std::uint32_t value);
  // 0 when the property was never set.
  std::uint32_t GetUInt(const std::string& name) const;
  bool HasUInt(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

 private:
  std::map<std::string, std::uint32_t> uints_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
