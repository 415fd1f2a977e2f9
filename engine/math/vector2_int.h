// Two-component integer vector. Laid out as two 32-bit ints, x first, so a packed 64-bit
// form keeps x in the low half and y in the high half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
  constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  static constexpr Vector2Int Zero() { return {0, 0}; }
  static constexpr Vector2Int One() { return {1, 1}; }
  static constexpr Vector2Int Up() { return {0, 1}; }
  static constexpr Vector2Int Down() { return {0, -1}; }
  static constexpr Vector2Int Right() { return {1, 0}; }
  static constexpr Vector2Int Left() { return {-1, 0}; }

  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  // Halves to even, like Mathf::RoundToInt.
  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

  // x in the low 32 bits, y in the high 32 bits.
  constexpr std::uint64_t Packed() const {
    return (std::uint64_t{static_cast<std::uint32_t>(y)} << 32) | static_cast<std::uint32_t>(x);
  }
  static constexpr Vector2Int FromPacked(std::uint64_t packed) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(packed & 0xffffffffu)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(packed >> 32))};
  }

  std::int32_t& operator[](std::size_t i) { return i == 0 ? x : y; }
  std::int32_t operator[](std::size_t i) const { return i == 0 ? x : y; }

  constexpr Vector2Int operator-() const { return {-x, -y}; }
  constexpr Vector2Int& operator+=(Vector2Int o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2Int& operator-=(Vector2Int o) { x -= o.x; y -= o.y; return *this; }
  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2Int operator*(Vector2Int a, std::int32_t s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2Int operator*(std::int32_t s, Vector2Int a) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
  // Ordered by x, then y (for sorted containers).
  friend constexpr auto operator<=>(Vector2Int a, Vector2Int b) = default;
};

static_assert(sizeof(Vector2Int) == 8);

struct Vector2IntHash {
  std::size_t operator()(Vector2Int v) const noexcept { return std::hash<std::uint64_t>{}(v.Packed()); }
};

}  // namespace engine
