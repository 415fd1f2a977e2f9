// UnlockableFactory: the kind check.
#include "gamecore/economy/unlockable_factory.h"

namespace gamecore {

std::shared_ptr<Unlockable> UnlockableFactory::Create(int kind) {
  if (kind < 1 || kind > 13) return nullptr;
  return std::make_shared<Unlockable>(kind);
}

}  // namespace gamecore
