// UnlockableFactory: makes the unlockable of a kind and answers the kind's three sprites.
#pragma once

#include <cstdint>
#include <memory>

#include "gamecore/economy/unlockable.h"

namespace engine::ui {
class Sprite;
}

namespace gamecore {

class UnlockableFactory {
 public:
  static constexpr std::int32_t kFirstKind = 1;
  static constexpr std::int32_t kLastKind = 13;

  // A new unlockable of kinds 1 to 13; none for other kinds.
  static std::shared_ptr<UnlockableBase> Create(std::int32_t kind);
  static bool IsKnownKind(std::int32_t kind) { return kind >= kFirstKind && kind <= kLastKind; }

  // The kind's first sprite from the asset registry for kinds 0 to 7 and 12; none otherwise
  // (and none without a registry).
  static engine::ui::Sprite* IconOf(std::int32_t kind);
  // The kind's second sprite, same kinds.
  static engine::ui::Sprite* AltIconOf(std::int32_t kind);
  // The kind's third sprite for kinds 1 to 7 and 12; none otherwise.
  static engine::ui::Sprite* PanelIconOf(std::int32_t kind);
};

}  // namespace gamecore
