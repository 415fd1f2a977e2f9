// SessionController: the instance.
#include "gamecore/core/session_controller.h"

namespace gamecore {
namespace {

engine::Ref<SessionController>& InstanceRef() {
  static engine::Ref<SessionController> instance;
  return instance;
}

}  // namespace

SessionController* SessionController::Instance() { return InstanceRef().Get(); }

void SessionController::Awake() { InstanceRef() = this; }

void SessionController::OnDestroy() {
  if (InstanceRef().Id() == Id()) InstanceRef().Reset();
}

}  // namespace gamecore
