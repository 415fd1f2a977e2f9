// The xorshift generator's global state and draws.
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {
namespace {
// Draws repeatable integers from one shared 32-bit state that Seed or SetState starts and each
// draw advances by exactly one step, whatever its bounds. The same start and the same order of
// calls therefore give the same numbers. Until a start is given the state is 0, which Step maps to
// 0, so Range returns 0 and RangeBetween returns a.
std::uint32_t& StateRef() {
  static std::uint32_t state = 0;
  return state;
}
}  // namespace

std::int32_t XorShiftRandom::Seed(std::int32_t seed) {
  // Seed 1, and so seed 0 too, leaves the state at 270369.
  const std::uint32_t start = seed == 0 ? 1u : static_cast<std::uint32_t>(seed);
  StateRef() = Step(start);
  return static_cast<std::int32_t>(StateRef());
}

std::int32_t XorShiftRandom::Range(std::int32_t n) {
  const std::uint32_t s = StateRef();
  StateRef() = Step(s);
  // s < 2^32 and |n| <= 2^31, so the product fits; >> on a negative value floors (C++20).
  const std::int64_t product = static_cast<std::int64_t>(s) * static_cast<std::int64_t>(n);
  // With s = 2^31, n = 10 gives 5, and n = -3 gives -1.5 floored to -2.
  return static_cast<std::int32_t>(product >> 32);
}

std::int32_t XorShiftRandom::RangeBetween(std::int32_t a, std::int32_t b) {
  const std::uint32_t s = StateRef();
  StateRef() = Step(s);
  // Unsigned subtraction keeps spans wider than a signed 32-bit value: from the lowest to the
  // highest integer, d is 2^32 - 1.
  const std::uint32_t d = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
  const auto offset = static_cast<std::uint32_t>((static_cast<std::uint64_t>(d) * s) >> 32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + offset);
}

std::uint32_t XorShiftRandom::State() { return StateRef(); }

void XorShiftRandom::SetState(std::uint32_t state) { StateRef() = state == 0 ? 1u : state; }

void XorShiftRandom::Reset() { StateRef() = 0; }

}  // namespace gamecore
