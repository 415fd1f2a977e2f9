// TWGameTimeDeactivator: the count restarts at each enable.
#include "gamecore/presentation/components/tw_game_time_deactivator.h"

#include "engine/core/game_object.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

void TWGameTimeDeactivator::OnEnable() { Remaining = Duration; }

void TWGameTimeDeactivator::Update() {
  Remaining -= GameClock::ScaledDelta();
  if (Remaining <= 0.0f) GetGameObject().SetActive(false);
}

}  // namespace gamecore
