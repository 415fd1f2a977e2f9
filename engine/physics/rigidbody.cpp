// Rigid bodies: the live list, the recorded forces and the physics-step messages.
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
std::vector<Rigidbody*>& LiveList() {
  static std::vector<Rigidbody*> list;
  return list;
}
}  // namespace

const std::vector<Rigidbody*>& Rigidbody::Live() { return LiveList(); }
void Rigidbody::Reset() { LiveList().clear(); }

void Rigidbody::AddForce(Vector3 force) { forces_.push_back({force, Time::FrameCount()}); }

void Rigidbody::OnEnable() {
  LiveList().push_back(this);
  Physics::EnsureInstalled();
}

void Rigidbody::OnDisable() {
  auto& list = LiveList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Rigidbody::StepReceivers() {
  // Refs: a message may disable or destroy bodies and components.
  std::vector<Ref<Rigidbody>> bodies(LiveList().begin(), LiveList().end());
  // Kept across the bodies: those of a body's components that take the step.
  std::vector<Ref<Component>> components;
  for (const Ref<Rigidbody>& ref : bodies) {
    Rigidbody* body = ref.Get();
    if (body == nullptr || !body->IsActiveAndEnabled()) continue;
    components.clear();
    for (Component* c : body->GetGameObject().AllComponents()) {
      if (dynamic_cast<PhysicsStepReceiver*>(c) != nullptr) components.emplace_back(c);
    }
    for (const Ref<Component>& cref : components) {
      Component* c = cref.Get();
      if (c == nullptr || !c->IsActiveAndEnabled()) continue;
      auto* receiver = dynamic_cast<PhysicsStepReceiver*>(c);
      if (receiver == nullptr) continue;
      try {
        receiver->OnPhysicsStep();
      } catch (const std::exception& e) {
        Debug::LogException(e, c);
      }
    }
  }
}

}  // namespace engine
