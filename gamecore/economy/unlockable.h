// Unlockable: a reward that a goal or a tile grants. Stand-in: holds its kind only; applying it
// to a tile comes with the economy's own work.
#pragma once

#include <cstdint>

namespace gamecore {

class HexTile;

class Unlockable {
 public:
  explicit Unlockable(std::int32_t k) : kind(k) {}
  virtual ~Unlockable() = default;
  std::int32_t kind = 0;  // UnlockableKind 1 to 13
  // Applies the reward to a tile; each concrete unlockable brings its own effect.
  virtual void ApplyToTile(HexTile& /*tile*/) {}
};

}  // namespace gamecore
