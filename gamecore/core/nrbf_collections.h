// The progress file's six collections in the binary object-graph format (MS-NRBF records) and
// back. The type identities written into each stream are ours and listed in the .cpp beside the
// writer; three lists name the game's enumerations (achievement ids, unlockable kinds, goal
// types), whose values are written as int32.
//
// Shapes (object ids from 1 in writing order, the root first):
// - a list: a system class with members _items (a single-dimension array: int32 primitives, or
//   strings each as its own string record), _size (the element count) and _version (0);
// - the best results: a system class with Version and HashSize (both the entry count) and
//   KeyValuePairs, an array of pair records (key: level id text and variant; value: score and
//   flag), the first of each class with its member types, the later ones by metadata id.
// The reader takes exactly these shapes of the collection it is asked for, with at most
// kMaxCount elements and kMaxStringBytes per text, ending in the message end with nothing
// after it; anything else throws NrbfError. Nothing reaches a general object-graph reader.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gamecore {

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A best result: the score and its flag (true for every result the game stores).
struct BestResult {
  std::int32_t score = 0;
  bool flag = false;
  friend bool operator==(const BestResult&, const BestResult&) = default;
};

// Level id text and variant -> best result.
using BestResults = std::map<std::pair<std::string, std::int32_t>, BestResult>;

class NrbfCollections {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static constexpr std::size_t kMaxCount = 100000;
  static constexpr std::size_t kMaxStringBytes = 4096;

  // The lists of int32 values, each with its own type identity.
  enum class IntList { AchievementIds, UnlockableKinds, GoalTypes };

  static Bytes WriteBestResults(const BestResults& results);
  static BestResults ReadBestResults(std::span<const std::uint8_t> bytes);
  static Bytes WriteIntList(const std::vector<std::int32_t>& values, IntList list);
  static std::vector<std::int32_t> ReadIntList(std::span<const std::uint8_t> bytes, IntList list);
  static Bytes WriteStringList(const std::vector<std::string>& values);
  static std::vector<std::string> ReadStringList(std::span<const std::uint8_t> bytes);
};

}  // namespace gamecore
