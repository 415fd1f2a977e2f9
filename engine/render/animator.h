// Animator: an animation state machine as data: its bool parameters by hash and the triggers set.
// Nothing animates; code and tests read the parameters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

  // Triggers are recorded in the order they were set (the stand-in plays no states).
  void SetTrigger(const std::string& name) { triggers_.push_back(name); }
  const std::vector<std::string>& SetTriggers() const { return triggers_; }

 private:
  std::map<std::int32_t, bool> bools_;
  std::vector<std::string> triggers_;
};

}  // namespace engine
