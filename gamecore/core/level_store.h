// LevelStore: the level slots and the current index. Stand-in: the current record with the one
// counter that board objects raise; the slots, files and uploads come with the level store's
// own work.
#pragma once

#include <cstdint>

namespace gamecore {

// The record of the current level slot (stand-in: its object-move counter).
struct LevelRecord {
  std::int32_t objectMoves = 0;  // raised by spreading board objects over kind-0 tiles
};

class LevelStore {
 public:
  // The record of the current slot.
  static LevelRecord& GetCurrent();
  static void Reset();
};

}  // namespace gamecore
