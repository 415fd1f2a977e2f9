// Animator: parameter hashing and lookup.
#include "engine/render/animator.h"

namespace engine {

// Hashes parameter names to ids, which GetBool looks up without inserting missing ones; the
// arithmetic is unsigned so that overflow wraps instead of being undefined.
std::int32_t Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

bool Animator::GetBool(std::int32_t id) const {
  const auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

}  // namespace engine
