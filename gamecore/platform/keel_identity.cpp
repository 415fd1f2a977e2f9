// The launcher identity component.
#include "gamecore/platform/keel_identity.h"

#include "engine/core/scene_instance.h"
#include "gamecore/platform/keel_native.h"

namespace gamecore {

// Starts the launcher library once and keeps whether that worked; the getters consult that flag
// before they touch the library.
KeelIdentity* KeelIdentity::Instance() { return engine::SceneInstance<KeelIdentity>::Get(); }

void KeelIdentity::Reset() { engine::SceneInstance<KeelIdentity>::Reset(); }

void KeelIdentity::Start() {
  // Claimed before the library is tried, so Instance finds this component even when no launcher is
  // present.
  engine::SceneInstance<KeelIdentity>::Claim(this);
  try {
    initialised_ = KeelNative::Init(1) == 1;
  } catch (const KeelNative::LoadFailure&) {
    // No launcher: not initialised, silently.
    initialised_ = false;
  }
}

std::int32_t KeelIdentity::GetUserId() const { return initialised_ ? KeelNative::GetUserId() : -1; }

std::optional<std::string> KeelIdentity::GetUserName() const {
  if (!initialised_) return std::string();
  const char* name = KeelNative::GetUsernameAsString();
  // Building a std::string from a null pointer is undefined, so a null name is turned into none
  // first.
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

}  // namespace gamecore
