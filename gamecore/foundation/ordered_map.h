// A text-keyed dictionary that enumerates in insertion order; replacing a value keeps its place.
// The entries sit in one vector; the index is an open-addressing table of entry positions, so
// a key is stored once and a lookup by a view into some text allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace gamecore {

template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  OrderedMap() = default;
  OrderedMap(const OrderedMap&) = default;
  OrderedMap& operator=(const OrderedMap&) = default;
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  // Room for count entries without growing.
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    if (SlotsFor(count) > slots_.size()) Rehash(SlotsFor(count));
  }

  bool Contains(std::string_view key) const { return Position(key) != kEmpty; }

  V* Find(std::string_view key) {
    const std::uint32_t position = Position(key);
    return position == kEmpty ? nullptr : &entries_[position].second;
  }
  const V* Find(std::string_view key) const {
    const std::uint32_t position = Position(key);
    return position == kEmpty ? nullptr : &entries_[position].second;
  }

  // The value of key, appended default-made when missing.
  V& GetOrAdd(std::string_view key) {
    const std::size_t hash = Hash(key);
    std::size_t slot = 0;
    if (!slots_.empty()) {
      const std::uint32_t position = Probe(key, hash, slot);
      if (position != kEmpty) return entries_[position].second;
    }
    return Append(key, hash, slot).second;
  }

  // Adds the key at the end, or replaces its value in place.
  void Set(std::string_view key, V value) { GetOrAdd(key) = std::move(value); }

  // Adds only when missing; returns whether it was added.
  bool TryAdd(std::string_view key, V value) { return TryEmplace(key, std::move(value)); }
  // The same, making the value in place from args.
  template <class... A>
  bool TryEmplace(std::string_view key, A&&... args) {
    const std::size_t hash = Hash(key);
    std::size_t slot = 0;
    if (!slots_.empty() && Probe(key, hash, slot) != kEmpty) return false;
    Append(key, hash, slot, std::forward<A>(args)...);
    return true;
  }

  bool Erase(std::string_view key) {
    const std::uint32_t position = Position(key);
    if (position == kEmpty) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    Rehash(slots_.size());  // positions after the erased entry moved down by one
    return true;
  }

  void Clear() {
    entries_.clear();
    slots_.clear();
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  // Eight bytes per multiply: keys are short names, mostly one or two words long.
  static std::size_t Hash(std::string_view key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const char* p = key.data();
    std::size_t left = key.size();
    std::uint64_t hash = left * kMultiplier;
    std::uint64_t word;
    for (; left >= 8; left -= 8, p += 8) {
      std::memcpy(&word, p, 8);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 32;
    }
    // The tail in registers: two overlapping four-byte reads, or three single bytes.
    if (left >= 4) {
      std::uint32_t head;
      std::uint32_t tail;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + left - 4, 4);
      hash = (hash ^ ((std::uint64_t{head} << 32) | tail)) * kMultiplier;
    } else if (left > 0) {
      const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
      hash = (hash ^ ((byte(0) << 16) | (byte(left >> 1) << 8) | byte(left - 1))) * kMultiplier;
    }
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
  }
  // A power of two at least twice the count, so probes stay short.
  static std::size_t SlotsFor(std::size_t count) {
    std::size_t slots = 8;
    while (slots < 2 * count) slots *= 2;
    return slots;
  }

  // The entry position of key, or kEmpty with slot set to the free slot where it would go.
  std::uint32_t Probe(std::string_view key, std::size_t hash, std::size_t& slot) const {
    const std::size_t mask = slots_.size() - 1;
    for (slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t position = slots_[slot];
      if (position == kEmpty || entries_[position].first == key) return position;
    }
  }

  std::uint32_t Position(std::string_view key) const {
    if (slots_.empty()) return kEmpty;
    std::size_t slot = 0;
    return Probe(key, Hash(key), slot);
  }

  // Appends a new key; slot is where a probe found it missing (ignored when the table grows).
  template <class... A>
  Entry& Append(std::string_view key, std::size_t hash, std::size_t slot, A&&... args) {
    if (2 * (entries_.size() + 1) > slots_.size()) {
      Rehash(SlotsFor(entries_.size() + 1));
      Probe(key, hash, slot);
    }
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    return entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                 std::forward_as_tuple(std::forward<A>(args)...));
  }

  void Rehash(std::size_t slotCount) {
    slots_.assign(slotCount, kEmpty);
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      std::size_t slot = Hash(entries_[i].first) & mask;
      while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<std::uint32_t>(i);
    }
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // entry positions; kEmpty marks a free slot
};

}  // namespace gamecore
