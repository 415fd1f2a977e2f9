// Three-component integer vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

// Holds three signed 32-bit components with exact comparison and componentwise arithmetic. It
// turns into the float vector implicitly, while the way back goes through a named rounding
// function, so the caller picks how fractions are dropped. Equality, ordering and Vector3IntHash
// all read the same three fields, which lets the type serve as a key in sorted and hashed
// containers.
struct Vector3Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(std::int32_t x_, std::int32_t y_, std::int32_t z_ = 0) : x(x_), y(y_), z(z_) {}
  // A float holds integers exactly only up to 2^24 in magnitude; beyond that neighbours can merge,
  // as 16777217 becomes 16777216.
  constexpr operator Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  static constexpr Vector3Int Zero() { return {0, 0, 0}; }
  static constexpr Vector3Int One() { return {1, 1, 1}; }
  static constexpr Vector3Int Up() { return {0, 1, 0}; }
  static constexpr Vector3Int Down() { return {0, -1, 0}; }
  static constexpr Vector3Int Right() { return {1, 0, 0}; }
  static constexpr Vector3Int Left() { return {-1, 0, 0}; }
  static constexpr Vector3Int Forward() { return {0, 0, 1}; }
  static constexpr Vector3Int Back() { return {0, 0, -1}; }

  static Vector3Int FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
  // Halves to even, like Mathf::RoundToInt.
  static Vector3Int RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }

  // Index 0 is x, 1 is y, and every other index lands on z.
  std::int32_t& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
  std::int32_t operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }

  // Results must fit in 32 bits here and in the operators below, since signed overflow is
  // undefined.
  constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
  constexpr Vector3Int& operator+=(Vector3Int o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3Int& operator-=(Vector3Int o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3Int operator*(Vector3Int a, std::int32_t s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3Int operator*(std::int32_t s, Vector3Int a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
  // Compares in declaration order, x then y then z, so (1, 9, 9) sorts before (2, 0, 0);
  // reordering the fields would change the sort.
  friend constexpr auto operator<=>(Vector3Int a, Vector3Int b) = default;
};

struct Vector3IntHash {
  std::size_t operator()(Vector3Int v) const noexcept {
    std::size_t h = std::hash<std::int32_t>{}(v.x);
    // Multiplying before each XOR makes position count, so swapped components such as (1, 2, 0)
    // and (2, 1, 0) mix differently.
    h = h * 1000003u ^ std::hash<std::int32_t>{}(v.y);
    return h * 1000003u ^ std::hash<std::int32_t>{}(v.z);
  }
};

}  // namespace engine
