// ObjectiveRegistry: the announcement flag.
#include "gamecore/economy/objective_registry.h"

#include <vector>

namespace gamecore {
namespace {

bool& Announcing() {
  static bool announcing = false;
  return announcing;
}

std::vector<std::shared_ptr<ObjectiveBase>>& Objectives() {
  static std::vector<std::shared_ptr<ObjectiveBase>> objectives;
  return objectives;
}

}  // namespace

void ObjectiveRegistry::Add(std::shared_ptr<ObjectiveBase> objective) {
  if (objective != nullptr) Objectives().push_back(std::move(objective));
}

bool ObjectiveRegistry::IsAnnouncing() { return Announcing(); }
void ObjectiveRegistry::SetAnnouncing(bool announcing) { Announcing() = announcing; }
CountingObjectiveRecord ObjectiveRegistry::CaptureCountingObjective() { return CountingObjectiveRecord{}; }
void ObjectiveRegistry::Reset() {
  Announcing() = false;
  Objectives().clear();
}

}  // namespace gamecore
