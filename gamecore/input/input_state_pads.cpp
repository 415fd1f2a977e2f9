// InputState, device side: pad assignment, device changes and the controller-loss pause.
#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_control.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/input_state_data.h"

namespace gamecore {
namespace {
using detail::State;

// Ties players to pads and pauses the game while an assigned pad is missing. The assignment is
// stored in both directions, and the functions that change it update both. A lost pad keeps its
// assignment, stops game time and is reported to the loss handler; a reconnected pad or a new one
// taking its place makes the pads usable again. The per-frame RecoveryCheck or the engine's
// reconnect notice then tells the handler, and the pause ends through ResumeAfterControllerLoss.
constexpr const char* kLossWithoutHandlerText =
    "A player's gamepad was lost before a controller-loss handler was installed; the game stays "
    "paused until the pad is back or a handler shows the notice.";

bool IsConnected(const engine::Gamepad* pad) {
  const auto& all = engine::Gamepad::All();
  return std::any_of(all.begin(), all.end(), [&](const InputState::Pad& p) { return p.get() == pad; });
}

// Returns a reference into the shared state, so Reset empties the function it refers to; the next
// loss builds it again.
const std::function<void()>& ResumeCallback() {
  auto& s = State();
  if (!s.resume) s.resume = [] { InputState::ResumeAfterControllerLoss(); };
  return s.resume;
}

}  // namespace

void InputState::AssignPad(InputPlayer player, const Pad& pad) {
  auto& s = State();
  // Both checks come before either insertion, so a refused call leaves the two directions
  // unchanged and in agreement.
  if (IsPadAssigned(pad.get())) throw std::logic_error("the pad already has a player");
  if (s.playerToPad.contains(player)) throw std::logic_error("the player already has a pad");
  s.padToPlayer.emplace_back(pad, player);
  s.playerToPad.emplace(player, pad);
}

bool InputState::HasPad(InputPlayer player) { return State().playerToPad.contains(player); }

// The list is rebuilt on every call, so a reference kept from an earlier call shows the new
// contents and its iterators are no longer valid. It also shares ownership of the pads until the
// next rebuild.
const std::vector<InputState::Pad>& InputState::GetUnassignedPads() {
  auto& s = State();
  s.unassignedPads.clear();
  for (const Pad& pad : engine::Gamepad::All()) {
    if (!IsPadAssigned(pad.get())) s.unassignedPads.push_back(pad);
  }
  return s.unassignedPads;
}

bool InputState::HasAnyControlActuated(const engine::InputDevice* device) {
  if (device == nullptr) return false;
  for (const engine::InputControl* control : device->AllControls()) {
    if (control->IsActuated(0.0f)) return true;
  }
  return false;
}

bool InputState::IsPadAssigned(const engine::Gamepad* pad) {
  const auto& map = State().padToPlayer;
  return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.first.get() == pad; });
}

// A returned pad may be disconnected, because a loss does not remove the assignment. Check
// IsPadUsable before reading it.
InputState::Pad InputState::GetPad(InputPlayer player) {
  const auto& map = State().playerToPad;
  const auto it = map.find(player);
  return it == map.end() ? Pad{} : it->second;
}

InputPlayer InputState::GetPlayerOfPad(const engine::Gamepad* pad) {
  for (const auto& [p, player] : State().padToPlayer) {
    if (p.get() == pad) return player;
  }
  return InputPlayer::None;
}

bool InputState::UnassignPlayer(InputPlayer player) {
  auto& s = State();
  const auto it = s.playerToPad.find(player);
  if (it == s.playerToPad.end()) return false;
  // Read before the erase below invalidates the iterator; the pointer is needed to find the entry
  // of the opposite direction.
  const engine::Gamepad* pad = it->second.get();
  std::erase_if(s.padToPlayer, [&](const auto& entry) { return entry.first.get() == pad; });
  s.playerToPad.erase(it);
  return true;
}

// The index is a position in the engine's current list, so it can shift: with pads A and B, the
// owner of B has index 1, and 0 once A has left the list.
int InputState::GetPadIndex(InputPlayer player) {
  const Pad pad = GetPad(player);
  if (!pad) return -1;
  const auto& all = engine::Gamepad::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == pad) return static_cast<int>(i);
  }
  return -1;
}

InputPlayer InputState::GetPlayerOfPadIndex(int index) {
  const auto& all = engine::Gamepad::All();
  if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return InputPlayer::None;
  return GetPlayerOfPad(all[static_cast<std::size_t>(index)].get());
}

bool InputState::IsPadUsable(const engine::Gamepad* pad) {
  return pad != nullptr && pad->Enabled() && pad->Added();
}

void InputState::OnDeviceChange(const std::shared_ptr<engine::InputDevice>& device,
                                engine::InputDeviceChange change) {
  switch (change) {
    case engine::InputDeviceChange::Added: OnDeviceAdded(device); return;
    // Both kinds count as a loss. If one pad reports both in turn, the second finds the game
    // already paused and does nothing.
    case engine::InputDeviceChange::Removed:
    case engine::InputDeviceChange::Disconnected: OnDeviceLost(device); return;
    case engine::InputDeviceChange::Reconnected: OnDeviceRestored(device); return;
    default: return;
  }
}

void InputState::OnDeviceAdded(const std::shared_ptr<engine::InputDevice>& device) {
  auto pad = std::dynamic_pointer_cast<engine::Gamepad>(device);
  if (!pad) return;
  auto& s = State();
  for (auto& [player, oldPad] : s.playerToPad) {
    // The first player in map order whose pad is no longer connected takes the new one, and the
    // search ends there. A player who never had a pad has no entry and gets nothing here.
    if (oldPad && IsConnected(oldPad.get())) continue;
    const engine::Gamepad* gone = oldPad.get();
    std::erase_if(s.padToPlayer, [&](const auto& entry) { return entry.first.get() == gone; });
    oldPad = pad;
    const InputPlayer taker = player;
    // AssignPad would throw because the player still has an entry, so the reverse entry is written
    // directly, reusing one that already names this pad to avoid a duplicate.
    auto existing = std::find_if(s.padToPlayer.begin(), s.padToPlayer.end(),
                                 [&](const auto& entry) { return entry.first == pad; });
    if (existing != s.padToPlayer.end()) {
      existing->second = taker;
    } else {
      s.padToPlayer.emplace_back(pad, taker);
    }
    return;
  }
}

void InputState::OnDeviceLost(const std::shared_ptr<engine::InputDevice>& device) {
  if (!std::dynamic_pointer_cast<engine::Gamepad>(device)) return;
  auto& s = State();
  const auto entry = std::find_if(s.playerToPad.begin(), s.playerToPad.end(),
                                  [&](const auto& e) { return e.second.get() == device.get(); });
  if (entry == s.playerToPad.end()) return;
  // A second loss during the pause raises no new notice, yet the game still waits for that pad,
  // since AllPadsUsable checks every assigned one.
  if (s.paused) return;
  // Set before the handler is called: a handler that resumes at once must find the pause in place,
  // or its resume would be overwritten.
  s.paused = true;
  engine::Time::SetTimeScale(0.0f);
  if (ControllerLossHandler* handler = s.lossHandler.Get()) {
    handler->OnControllerLost(entry->first, ResumeCallback());
  } else {
    s.unannouncedLoss = entry->first;
    engine::Debug::LogWarning(kLossWithoutHandlerText);
  }
}

void InputState::OnDeviceRestored(const std::shared_ptr<engine::InputDevice>&) {
  // A loss sets the time scale to 0, so a higher value than 0.5 means the game is running and
  // there is no pause to end.
  if (engine::Time::TimeScale() > 0.5f) return;
  ControllerLossHandler* handler = State().lossHandler.Get();
  if (handler == nullptr || !handler->IsLossNoticeOpen()) return;
  if (AllPadsUsable()) handler->OnControllersRestored();
}

// With no pads assigned this is true, so unassigning the missing pad also lets recovery go ahead.
bool InputState::AllPadsUsable() {
  for (const auto& [player, pad] : State().playerToPad) {
    if (!IsPadUsable(pad.get())) return false;
  }
  return true;
}

// Runs from Update for as long as the game is paused. The handler can therefore be told in several
// frames in a row, until the resume clears the flag.
void InputState::RecoveryCheck() {
  if (!AllPadsUsable()) return;
  if (ControllerLossHandler* handler = State().lossHandler.Get()) {
    handler->OnControllersRestored();
  } else {
    // Nobody shows a notice that could be dismissed: resume as soon as the pads are back.
    ResumeAfterControllerLoss();
  }
}

void InputState::SetControllerLossHandler(ControllerLossHandler* handler) {
  auto& s = State();
  s.lossHandler = handler;
  if (handler != nullptr && s.paused && s.unannouncedLoss) {
    const InputPlayer player = *s.unannouncedLoss;
    // Cleared before the call so that the loss is announced once, even if another handler is
    // installed later.
    s.unannouncedLoss.reset();
    handler->OnControllerLost(player, ResumeCallback());
  }
}

// Does not check the pads. If the notice is dismissed with the pad still missing, the game runs on
// and that player's buttons read as up.
void InputState::ResumeAfterControllerLoss() {
  auto& s = State();
  engine::Time::SetTimeScale(1.0f);
  s.paused = false;
  s.unannouncedLoss.reset();
}

bool InputState::IsPaused() { return State().paused; }

}  // namespace gamecore
