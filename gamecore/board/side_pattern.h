// SidePattern: six edge kinds of an unrotated tile, equal to another pattern when one is a
// rotation of the other; the key of the placement fit index.
#pragma once

#include <array>
#include <cstdint>

namespace gamecore {

class SidePattern {
 public:
  SidePattern() = default;
  explicit SidePattern(const std::array<std::int32_t, 6>& k) : kinds(k) {}

  std::array<std::int32_t, 6> kinds{};  // EdgeKind values in HexDirection order

  // Equal up to rotation.
  bool Equals(const SidePattern& other) const;
  // Equal position by position.
  bool ExactEquals(const SidePattern& other) const;
  // The index of the matching standard pattern; -1 when none matches.
  int GetHashCode() const;

  friend bool operator==(const SidePattern& a, const SidePattern& b) { return a.Equals(b); }
};

}  // namespace gamecore
