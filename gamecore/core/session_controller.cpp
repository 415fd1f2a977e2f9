// SessionController: the instance.
#include "gamecore/core/session_controller.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

SessionController* SessionController::Instance() {
  return engine::SceneInstance<SessionController>::Get();
}

void SessionController::Awake() { engine::SceneInstance<SessionController>::Claim(this); }

void SessionController::OnDestroy() {
  engine::SceneInstance<SessionController>::Release(this);
}

}  // namespace gamecore
