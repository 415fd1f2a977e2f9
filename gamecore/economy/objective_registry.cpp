// ObjectiveRegistry: the announcement flag and the registered objectives.
#include "gamecore/economy/objective_registry.h"

namespace gamecore {
namespace {

bool& Announcing() {
  static bool announcing = false;
  return announcing;
}

std::vector<std::shared_ptr<ObjectiveBase>>& Registered() {
  static std::vector<std::shared_ptr<ObjectiveBase>> objectives;
  return objectives;
}

}  // namespace

void ObjectiveRegistry::Add(std::shared_ptr<ObjectiveBase> objective) {
  if (objective != nullptr) Registered().push_back(std::move(objective));
}
const std::vector<std::shared_ptr<ObjectiveBase>>& ObjectiveRegistry::Objectives() { return Registered(); }
bool ObjectiveRegistry::IsAnnouncing() { return Announcing(); }
void ObjectiveRegistry::SetAnnouncing(bool announcing) { Announcing() = announcing; }
CountingObjectiveRecord ObjectiveRegistry::CaptureCountingObjective() { return CountingObjectiveRecord{}; }
void ObjectiveRegistry::Reset() {
  Announcing() = false;
  Registered().clear();
}

}  // namespace gamecore
