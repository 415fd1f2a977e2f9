// SessionDigest: one 64-bit digest of everything that decides what the running level does next
// (tiles, board objects and markers, the deck, the score ledger, objectives and goals, creatures
// and attackers, turn, round and lives, every reproducible random generator), computed on demand.
// Two runs of the same input give the same digest on every frame; the parts tell which area
// differs when they do not. Object ids never enter it (they differ between runs in one process);
// a reference is digested as the index of what it points at.
//
// Left out on purpose: the play time and the save time stamp of the level record (wall-clock and
// host pacing, not game state) and the general-purpose system generator, which is seeded from the
// system's entropy and is not used by game rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/json_utility.h"

namespace gamecore {

// Feeds values into a 64-bit digest: integers by value, floats by their bits, texts by their
// bytes, lists with their length first, and records through their stored-field tables.
class DigestHasher {
 public:
  void AddWord(std::uint64_t value) {
    // A multiply-rotate step per word; the final mix happens in Value().
    state_ ^= value + 0x9e3779b97f4a7c15ull + (state_ << 6) + (state_ >> 2);
    state_ *= 0xff51afd7ed558ccdull;
    state_ = (state_ << 29) | (state_ >> 35);
  }
  void Add(bool value) { AddWord(value ? 1u : 2u); }
  void Add(float value);
  void Add(double value);
  void Add(const std::string& text);
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  void Add(T value) {
    AddWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
  }
  template <class T>
    requires std::is_enum_v<T>
  void Add(T value) {
    Add(static_cast<std::underlying_type_t<T>>(value));
  }
  template <class T>
  void Add(const std::vector<T>& list) {
    AddWord(list.size());
    for (const T& element : list) Add(element);
  }
  template <class T>
  void Add(const std::optional<T>& value) {
    Add(value.has_value());
    if (value) Add(*value);
  }
  template <engine::JsonRecordType T>
    requires(!std::is_arithmetic_v<T>)
  void Add(const T& record) {
    std::apply([&](const auto&... field) { (Add(record.*(field.member)), ...); },
               engine::JsonRecord<T>::Fields());
  }

  std::uint64_t Value() const;

 private:
  std::uint64_t state_ = 0x6a09e667f3bcc908ull;
};

class SessionDigest {
 public:
  // The digest of each area; Total() joins them.
  struct Parts {
    std::uint64_t tiles = 0;       // every registered tile: its stored record, held flag, goal progress
    std::uint64_t objects = 0;     // board objects, cell markers, tile groups, scoring-group levels
    std::uint64_t deck = 0;        // the deck's pending entries and pre-spawned tiles
    std::uint64_t score = 0;       // the score ledger's counters and total
    std::uint64_t objectives = 0;  // the registered objectives with their counters and texts
    std::uint64_t creatures = 0;   // position, health, speed, path left, effects of each creature
    std::uint64_t attackers = 0;   // stats, timers, target mode and targets of each attacker
    std::uint64_t session = 0;     // turn and round, lives, redraws, level counters and flags, speed
    std::uint64_t random = 0;      // the shared xorshift state and the engine's random state

    std::uint64_t Total() const;
    friend bool operator==(const Parts&, const Parts&) = default;
  };

  // Names of the parts, in the order of Parts and of Format.
  static const std::vector<std::string>& PartNames();

  static Parts Compute();
  // "<total> | tiles <hex> | objects <hex> | ...", each as 16 lower-case hex digits.
  static std::string Format(const Parts& parts);
  static std::string Hex(std::uint64_t value);
};

}  // namespace gamecore
