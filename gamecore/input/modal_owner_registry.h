// The objects that currently hold input modally (the on-screen keyboard while it is open).
#pragma once

#include <unordered_set>

#include "engine/core/object.h"

namespace gamecore {

class ModalOwnerRegistry {
 public:
  // True when owner was not there yet.
  bool Add(const engine::Object* owner);
  // True when owner was there.
  bool Remove(const engine::Object* owner);
  bool HasAny() const { return !Owners.empty(); }
  void Clear() { Owners.clear(); }

  // Compared by identity.
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> Owners;
};

}  // namespace gamecore
