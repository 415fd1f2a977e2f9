// TWTimedDeactivator: the count restarts at each enable.
#include "gamecore/presentation/components/tw_timed_deactivator.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace gamecore {

void TWTimedDeactivator::OnEnable() { Remaining = Duration; }

void TWTimedDeactivator::Update() {
  Remaining -= engine::Time::UnscaledDeltaTime();
  if (Remaining <= 0.0f) GetGameObject().SetActive(false);
}

}  // namespace gamecore
