// The post-processing kit's live lists and its recorded routine.
#include "engine/render/post_fx_kit.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

namespace {
// Tracks enabled components in one static list per type, which the template creates for settings
// and kits separately. OnEnable appends and OnDisable removes, so the front entry is the one
// enabled longest, and Global and Instance return it.
template <class T>
std::vector<T*>& Live() {
  static std::vector<T*> list;
  return list;
}
template <class T>
void Remove(T* item) {
  auto& list = Live<T>();
  // Closes the gap while keeping the order of the rest; an item no longer listed, as after Reset,
  // changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

PostFxSettings* PostFxSettings::Global() { return Live<PostFxSettings>().empty() ? nullptr : Live<PostFxSettings>().front(); }
void PostFxSettings::Reset() { Live<PostFxSettings>().clear(); }
void PostFxSettings::OnEnable() { Live<PostFxSettings>().push_back(this); }
void PostFxSettings::OnDisable() { Remove(this); }

void PostFxKit::Blink(float intensity, float duration) { blinks_.push_back({intensity, duration, Time::FrameCount()}); }
PostFxKit* PostFxKit::Instance() { return Live<PostFxKit>().empty() ? nullptr : Live<PostFxKit>().front(); }
void PostFxKit::Reset() { Live<PostFxKit>().clear(); }
void PostFxKit::OnEnable() { Live<PostFxKit>().push_back(this); }
void PostFxKit::OnDisable() { Remove(this); }

}  // namespace engine
