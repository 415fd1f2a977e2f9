// An element of a slot list that is found by its name.
#pragma once

#include <optional>
#include <string>

namespace gamecore {

class NamedEntry {
 public:
  virtual ~NamedEntry() = default;
  // Missing (nullopt) differs from empty: a missing name equals only a missing name.
  virtual const std::optional<std::string>& GetName() const = 0;
  virtual void SetName(std::optional<std::string> name) = 0;
};

}  // namespace gamecore
