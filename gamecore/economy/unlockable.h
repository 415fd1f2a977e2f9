// Unlockable: a reward that a goal or a tile grants. Stand-in: holds its kind and names it;
// applying it to a tile comes with the economy's own work.
#pragma once

#include <cstdint>
#include <string>

#include "gamecore/foundation/localization.h"

namespace gamecore {

class HexTile;

class Unlockable {
 public:
  explicit Unlockable(std::int32_t k) : kind(k) {}
  virtual ~Unlockable() = default;
  std::int32_t kind = 0;  // UnlockableKind 1 to 13
  // The localized name of the reward's kind.
  virtual std::string GetName() const { return Localization::Get("unlockable." + std::to_string(kind) + ".name"); }
  // The localized description of the reward's kind.
  virtual std::string GetDescription() const {
    return Localization::Get("unlockable." + std::to_string(kind) + ".text");
  }
  // Applies the reward to a tile; each concrete unlockable brings its own effect.
  virtual void ApplyToTile(HexTile& /*tile*/) {}
};

}  // namespace gamecore
