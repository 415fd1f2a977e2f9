// The current event system.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

namespace engine::ui {
namespace {
// Enabled event systems in the order they were enabled.
std::vector<Ref<EventSystem>>& EnabledSystems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}
}  // namespace

EventSystem* EventSystem::Current() {
  for (const auto& system : EnabledSystems()) {
    if (EventSystem* live = system.Get()) return live;
  }
  return nullptr;
}

void EventSystem::OnEnable() { EnabledSystems().emplace_back(this); }

void EventSystem::OnDisable() {
  auto& systems = EnabledSystems();
  systems.erase(std::remove_if(systems.begin(), systems.end(),
                               [&](const Ref<EventSystem>& s) { return s.Id() == Id() || !s.IsAlive(); }),
                systems.end());
}

void EventSystem::Reset() { EnabledSystems().clear(); }

}  // namespace engine::ui
