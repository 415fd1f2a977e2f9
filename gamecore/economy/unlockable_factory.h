// UnlockableFactory: makes the unlockable of a kind. Stand-in: every kind gives a plain
// Unlockable; the concrete unlockable classes come with the economy's own work.
#pragma once

#include <memory>

#include "gamecore/economy/unlockable.h"

namespace gamecore {

class UnlockableFactory {
 public:
  // A new unlockable of kinds 1 to 13; none for other kinds.
  static std::shared_ptr<Unlockable> Create(int kind);
};

}  // namespace gamecore
