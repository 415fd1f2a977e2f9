// The game's reproducible random source: one global 32-bit xorshift state (shifts 13, 17, 5).
// A draw uses the state as it was before the draw, then steps it; bounds are scaled by the high
// bits (multiply and shift), never by a remainder. The engine's own random source is separate.
// Main thread only.
#pragma once

#include <cstdint>

namespace gamecore {

class XorShiftRandom {
 public:
  // A seed of 0 is taken as 1; the state becomes one step of the seed, which is returned.
  static std::int32_t Seed(std::int32_t seed);
  // floor(state x n / 2^32), then a step: 0 .. n-1 for n > 0, n .. 0 for n < 0.
  static std::int32_t Range(std::int32_t n);
  // a + ((b - a) as unsigned x state) >> 32, wrapping, then a step: a .. b-1 for a < b, a for a = b.
  static std::int32_t RangeBetween(std::int32_t a, std::int32_t b);
  static std::uint32_t State();
  // Restores a state read with State() exactly (no step), so the next draws repeat. A saved
  // signed 32-bit copy restores through static_cast<std::uint32_t>. 0 is taken as 1, since
  // 0 is a fixed point of the generator.
  static void SetState(std::uint32_t state);

  // One generator step of x.
  static constexpr std::uint32_t Step(std::uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  }

  // Back to the program-start state 0.
  static void Reset();
};

}  // namespace gamecore
