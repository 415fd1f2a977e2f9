// Animator: an animation state machine as data: its bool parameters by hash. Nothing animates;
// code and tests read the parameters.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  // The parameter id of a name: the same name always gives the same id (32-bit FNV-1a).
  static std::int32_t StringToHash(std::string_view name);

  void SetBool(std::int32_t id, bool value) { bools_[id] = value; }
  // False when the parameter was never set.
  bool GetBool(std::int32_t id) const;
  bool HasBool(std::int32_t id) const { return bools_.count(id) != 0; }

 private:
  std::map<std::int32_t, bool> bools_;
};

}  // namespace engine
