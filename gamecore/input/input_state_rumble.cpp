// InputState, rumble: queued patterns combined per player and sent to the pads.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/input_state_data.h"

namespace gamecore {
namespace {
using detail::State;

// Plays timed vibration patterns by turning the running requests into one low and one high motor
// level per player. StartRumble files a request under a running id in the shared state and updates
// at once, so its first step does not wait for the next update. UpdateRumble zeroes the levels,
// raises them to the current step of each request, drops finished requests and then sends the
// levels to the pads.
float GameTime() { return static_cast<float>(engine::Time::ScaledTime()); }

// Overlapping patterns combine by the higher level, not by their sum: 0.3 and 0.5 give 0.5. A NaN
// leaves the level as it was.
void RaiseTo(float& current, float level) {
  if (std::isnan(level)) return;
  current = std::max(current, level);
}
}  // namespace

void InputState::StartRumble(InputPlayer player, const RumblePattern& pattern) {
  auto& s = State();
  s.rumbleRequests.emplace(s.nextRumbleId, RumbleRequest{player, GameTime(), pattern});
  UpdateRumble();
  ++s.nextRumbleId;
}

void InputState::UpdateRumble() {
  auto& s = State();
  // The update that erases the last request still goes on to send zero levels, which stops the
  // motors; only later updates leave here.
  if (s.rumbleRequests.empty()) return;
  for (auto& [player, levels] : s.rumbleLevels) levels = PlayerRumble{};
  // Outside gamepad mode the levels stay zero and requests are kept, but their time runs on, so a
  // pattern may be over when the mode returns.
  if (InputMode::IsGamepadMode()) {
    const float now = GameTime();
    for (const auto& [id, request] : s.rumbleRequests) {
      const float elapsed = now - request.startTime;
      const auto& low = request.pattern.lowKeys;
      // The step in force is the key before the first one later than elapsed. With low keys at 0,
      // 0.2 and 0.5, an elapsed 0.3 finds index 2 and plays index 1; from 0.5 on nothing is found
      // and the pattern is finished. So the last of several keys only marks the end, and an empty
      // list finishes at once.
      const auto next = std::find_if(low.begin(), low.end(), [&](const RumbleKey& k) { return k.time > elapsed; });
      if (next == low.end()) {
        // Only noted here, because erasing inside the loop would invalidate its iterator.
        s.finishedRumble.push_back(id);
        continue;
      }
      const std::size_t k = static_cast<std::size_t>(next - low.begin());
      const std::size_t u = k > 0 ? k - 1 : 0;
      const auto levels = s.rumbleLevels.find(request.player);
      if (levels == s.rumbleLevels.end()) continue;  // a player that is not registered
      RaiseTo(levels->second.low, low[u].level);
      // A pattern whose high list is too short adds nothing to the high motor.
      if (u < request.pattern.highKeys.size()) RaiseTo(levels->second.high, request.pattern.highKeys[u].level);
    }
  }
  for (int id : s.finishedRumble) s.rumbleRequests.erase(id);
  s.finishedRumble.clear();
  for (const auto& [player, levels] : s.rumbleLevels) {
    const auto pad = s.playerToPad.find(player);
    if (pad == s.playerToPad.end() || !pad->second) continue;
    pad->second->SetMotorSpeeds(levels.low, levels.high);
  }
}

std::size_t InputState::RumbleRequestCount() { return State().rumbleRequests.size(); }

}  // namespace gamecore
