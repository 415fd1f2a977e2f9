// SessionController: the instance, the round-advance event and the creature register.
#include "gamecore/core/session_controller.h"

#include "engine/core/scene_instance.h"
#include "gamecore/combat/creature.h"

namespace gamecore {

SessionController* SessionController::Instance() {
  return engine::SceneInstance<SessionController>::Get();
}

engine::Event<>& SessionController::RoundAdvanced() {
  static engine::Event<> event("SessionController::RoundAdvanced");
  return event;
}

void SessionController::RegisterCreature(Creature& creature) { trackedCreatures.emplace_back(&creature); }

void SessionController::Reset() {
  engine::SceneInstance<SessionController>::Reset();
  RoundAdvanced().RemoveAllListeners();
}

void SessionController::Awake() { engine::SceneInstance<SessionController>::Claim(this); }

void SessionController::OnDestroy() {
  engine::SceneInstance<SessionController>::Release(this);
}

}  // namespace gamecore
