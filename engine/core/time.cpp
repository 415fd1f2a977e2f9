// Frame time and the engine's random source.
#include "engine/core/time.h"

#include <cmath>

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps frame time and a random generator, each in one static state object. BeginFrame turns the
// host's delta into the values that the getters return until the next frame, so all readers within
// a frame agree. Each Reset assigns a fresh object, which brings back the defaults given here.
// Nothing is locked, so calls belong on one thread.
struct TimeState {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float scale = 1.0f;
  float maximumDelta = 1.0f / 3.0f;
  float fixedDelta = 0.02f;
  double scaledTime = 0.0;
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;
  std::function<std::chrono::system_clock::time_point()> clock;
  std::chrono::seconds localOffset{0};
};

TimeState& TState() {
  static TimeState state;
  return state;
}

// xorshift128, seeded the classic way from one 32-bit value.
struct RandomState {
  std::array<std::uint32_t, 4> s{};
  RandomState() { Seed(0); }
  void Seed(std::int32_t seed) {
    s[0] = static_cast<std::uint32_t>(seed);
    // Seed 0 gives 0, 1, 1812433254 and so on. The added 1 keeps the four words from all being
    // zero, a state xorshift could never leave.
    for (int i = 1; i < 4; ++i) s[i] = 1812433253u * s[i - 1] + 1u;
  }
  std::uint32_t Next() {
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
  }
};

RandomState& RState() {
  static RandomState state;
  return state;
}

}  // namespace

float Time::DeltaTime() { return TState().delta; }
float Time::UnscaledDeltaTime() { return TState().unscaledDelta; }
float Time::TimeScale() { return TState().scale; }
void Time::SetTimeScale(float scale) {
  // Written as a negation so that NaN is refused too. An accepted scale reaches DeltaTime only at
  // the next BeginFrame.
  if (!(scale >= 0.0f)) {
    Debug::LogWarning("Time scale must be zero or positive.");
    return;
  }
  TState().scale = scale;
}
float Time::FixedDeltaTime() { return TState().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) TState().fixedDelta = seconds;
}
float Time::MaximumDeltaTime() { return TState().maximumDelta; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0.0f) TState().maximumDelta = seconds;
}
double Time::ScaledTime() { return TState().scaledTime; }
double Time::UnscaledTime() { return TState().unscaledTime; }
double Time::RealtimeSinceStartup() { return TState().unscaledTime; }
std::int64_t Time::FrameCount() { return TState().frameCount; }

std::chrono::system_clock::time_point Time::UtcNow() {
  const auto& state = TState();
  // Without a clock the result is the epoch, not the machine's time.
  return state.clock ? state.clock() : std::chrono::system_clock::time_point{};
}
std::chrono::system_clock::time_point Time::LocalNow() { return UtcNow() + TState().localOffset; }

void Time::BeginFrame(double unscaledDelta) {
  auto& state = TState();
  // Negative and NaN deltas count as 0, so the time sums never run backwards.
  if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
  state.unscaledDelta = static_cast<float>(unscaledDelta);
  // The cap comes before the scale, so a scale above 1 can exceed the maximum: a delta of 0.5 at
  // scale 2 is capped to 0.333 and becomes 0.667.
  state.delta = state.scale * std::min(state.unscaledDelta, state.maximumDelta);
  // Adds the uncapped double, so the sum avoids the float rounding of unscaledDelta.
  state.unscaledTime += unscaledDelta;
  state.scaledTime += state.delta;
  ++state.frameCount;
}

void Time::SetClock(std::function<std::chrono::system_clock::time_point()> utcClock,
                    std::chrono::seconds localOffset) {
  TState().clock = std::move(utcClock);
  TState().localOffset = localOffset;
}

void Time::Reset() { TState() = TimeState{}; }

void Random::InitState(std::int32_t seed) { RState().Seed(seed); }

int Random::Range(int min, int max) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int. For Range(5, 8) the span is 3, and a
  // draw of 10 gives 5 + 1 = 6.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(RState().Next() % span));
}

float Random::Range(float min, float max) {
  const float t = Value();
  const float value = min + (max - min) * t;
  // Rounding may carry the value just past an end. The ends are swapped for a reversed range
  // because std::clamp needs the lower one first.
  return min <= max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

float Random::Value() {
  // 23 bits of the draw, spread over [0, 1] with both ends reachable.
  return static_cast<float>(RState().Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

Vector3 Random::OnUnitSphere() {
  // Height uniform in [-1, 1] and an angle round the axis: even over the sphere's surface.
  const float z = Range(-1.0f, 1.0f);
  // The second of two draws; swapping it with the height would change the points a given seed
  // produces.
  const float angle = Range(0.0f, 6.2831853f);
  // The radius of the circle at height z, 0.8 for z = 0.6. The max keeps a rounding error from
  // putting a negative number under the root.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

std::array<std::uint32_t, 4> Random::State() { return RState().s; }

void Random::Reset() { RState() = RandomState{}; }

}  // namespace engine
