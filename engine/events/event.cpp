// The registry of static events.
#include "engine/events/event.h"

#include <algorithm>

namespace engine {
namespace {
// Named events add themselves here on construction and leave on destruction. The function-local
// static is built before the first such event finishes constructing, so it outlives events with
// static storage.
std::vector<const EventBase*>& Registry() {
  static std::vector<const EventBase*> registry;
  return registry;
}
}  // namespace

EventBase::EventBase(std::string_view staticName) : staticName_(staticName) {
  Registry().push_back(this);
}

EventBase::~EventBase() {
  if (staticName_.empty()) return;
  auto& registry = Registry();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

std::vector<const EventBase*> EventBase::StaticEvents() { return Registry(); }

}  // namespace engine
