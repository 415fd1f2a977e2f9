// DeckEntry and DeckSnapshot: one pending deck item and the deck's part of a session snapshot,
// stored inside the level record's JSON under the field names below.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

struct DeckEntry {
  std::int32_t tileKind = 0;    // TileKind
  std::int32_t fixedPlace = 0;  // non-zero: keeps its place within its bundle when shuffled
  // Six edge kinds handed to the tile factory; empty for none (a stored null reads as empty).
  std::vector<std::int32_t> sidePattern;
  friend bool operator==(const DeckEntry&, const DeckEntry&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"tileKind", &DeckEntry::tileKind}, JsonField{"fixedPlace", &DeckEntry::fixedPlace},
                      JsonField{"sidePattern", &DeckEntry::sidePattern}};
  }
};

struct DeckSnapshot {
  std::vector<DeckEntry> pendingEntries;      // the queue, front first
  std::vector<TileSaveRecord> tileRecords;    // one per queued tile, in queue order
  friend bool operator==(const DeckSnapshot&, const DeckSnapshot&) = default;

  // Two new lists with the source's elements.
  DeckSnapshot Clone() const { return DeckSnapshot{pendingEntries, tileRecords}; }

  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"pendingEntries", &DeckSnapshot::pendingEntries},
                      JsonField{"tileRecords", &DeckSnapshot::tileRecords}};
  }
};

}  // namespace gamecore
