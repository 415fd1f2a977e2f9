// The modal owner set.
#include "gamecore/input/modal_owner_registry.h"

namespace gamecore {

// Keeps the modal owners as a set of object ids, so a repeated add, a removal of an absent owner
// or a null owner changes nothing and returns false.
bool ModalOwnerRegistry::Add(const engine::Object* owner) {
  if (owner == nullptr) return false;
  return Owners.insert(owner->Id()).second;
}

bool ModalOwnerRegistry::Remove(const engine::Object* owner) {
  if (owner == nullptr) return false;
  return Owners.erase(owner->Id()) > 0;
}

}  // namespace gamecore
