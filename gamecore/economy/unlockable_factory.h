// UnlockableFactory: makes the unlockable of a kind. Stand-in: every kind gives a plain
// Unlockable; the concrete unlockable classes come with the economy's own work.
#pragma once

#include <memory>

#include "engine/ui/sprite.h"
#include "gamecore/economy/unlockable.h"

namespace gamecore {

class UnlockableFactory {
 public:
  // A new unlockable of kinds 1 to 13; none for other kinds.
  static std::shared_ptr<Unlockable> Create(int kind);
  // The first and second icon of kinds 0 to 7 and 12, none otherwise; the reward sprites come
  // with the economy's own work, so for now none.
  static engine::ui::Sprite* IconOf(int /*kind*/) { return nullptr; }
  static engine::ui::Sprite* AltIconOf(int /*kind*/) { return nullptr; }
};

}  // namespace gamecore
