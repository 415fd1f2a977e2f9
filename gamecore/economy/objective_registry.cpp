// ObjectiveRegistry: the announcement flag.
#include "gamecore/economy/objective_registry.h"

namespace gamecore {
namespace {

bool& Announcing() {
  static bool announcing = false;
  return announcing;
}

}  // namespace

bool ObjectiveRegistry::IsAnnouncing() { return Announcing(); }
void ObjectiveRegistry::SetAnnouncing(bool announcing) { Announcing() = announcing; }
CountingObjectiveRecord ObjectiveRegistry::CaptureCountingObjective() { return CountingObjectiveRecord{}; }
void ObjectiveRegistry::Reset() { Announcing() = false; }

}  // namespace gamecore
