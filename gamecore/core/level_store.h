// LevelStore and LevelRecord: the level slots and the current one. A small stand-in until the
// stores are built: it holds the slot array and the current index, and each record its layout.
#pragma once

#include <cstdint>

#include <cstddef>
#include <vector>

#include "gamecore/board/map_layout_record.h"

namespace gamecore {

struct LevelRecord {
  MapLayoutRecord Layout;
  std::int32_t rounds = 0;  // rounds the level has reached
  std::int32_t objectMoves = 0;  // raised when a spreading board object takes a kind-0 tile
};

class LevelStore {
 public:
  static std::vector<LevelRecord>& Slots() { return S().slots; }
  static int& CurrentIndex() { return S().current; }
  // The current slot's record, or null when the index is outside the slots.
  static LevelRecord* Current() {
    auto& slots = S().slots;
    const int i = S().current;
    return i >= 0 && static_cast<std::size_t>(i) < slots.size() ? &slots[static_cast<std::size_t>(i)] : nullptr;
  }
  static void Reset() { S() = State(); }

 private:
  struct State {
    std::vector<LevelRecord> slots;
    int current = 0;
  };
  static State& S() {
    static State state;
    return state;
  }
};

}  // namespace gamecore
