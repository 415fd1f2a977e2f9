// The cache of whole-number texts.
#include "gamecore/foundation/int_string_cache.h"

namespace gamecore {
namespace {
// Lives outside the map, so a reference to this text survives Refresh and Reset.
const std::string& ZeroText() {
  static const std::string zero = "0";
  return zero;
}
}  // namespace

IntStringCache::State& IntStringCache::GetState() {
  static State state = [] {
    State s;
    s.texts.reserve(kCapacity);
    return s;
  }();
  return state;
}

const std::string& IntStringCache::ToText(std::int64_t value) {
  State& state = GetState();
  if (!state.initialised) Fill();
  // A negative value never enters the map: -5 gets the shared "0".
  if (value < 0) return ZeroText();
  auto it = state.texts.find(value);
  if (it != state.texts.end()) return it->second;
  // Rehashing an unordered_map does not move its elements, so references handed out earlier stay
  // good while the cache grows, even past kCapacity, which is only a reservation.
  return state.texts.emplace(value, Format(value)).first->second;
}

const std::string& IntStringCache::Get(std::int64_t value) { return ToText(value); }

void IntStringCache::Fill() {
  State& state = GetState();
  // emplace leaves a text that is already present untouched, so earlier references survive a
  // repeated Fill.
  for (std::int64_t i = 0; i < 100; ++i) state.texts.emplace(i, Format(i));
  state.initialised = true;
}

void IntStringCache::Refresh() {
  GetState().texts.clear();
  Fill();
}

// Invariant digits: whole numbers need no culture's separators.
std::string IntStringCache::Format(std::int64_t value) { return std::to_string(value); }

// Unlike Refresh, leaves the cache empty; the next ToText sees the cleared flag and fills it.
void IntStringCache::Reset() {
  State& state = GetState();
  state.texts.clear();
  state.initialised = false;
}

}  // namespace gamecore
