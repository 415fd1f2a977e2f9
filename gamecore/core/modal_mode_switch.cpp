// ModalModeSwitch: the mode flag, the remembered clock state and the interface's modal behaviour.
#include "gamecore/core/modal_mode_switch.h"

#include "gamecore/core/game_clock.h"
#include "gamecore/hud/ui_root.h"

namespace gamecore {
namespace {

// One instance, reached through S(), holds what Enter leaves for Exit.
struct State {
  bool isOn = false;
  bool wasRunning = false;
};

State& S() {
  static State state;
  return state;
}

void SetModalBehaviour(bool enabled) {
  UiRoot* root = UiRoot::Instance();
  // Without an interface root or a set behaviour, only this part is skipped; the flag, event and
  // clock still switch.
  if (root == nullptr) return;
  if (engine::Component* behaviour = root->ModalBehaviour.Get()) behaviour->SetEnabled(enabled);
}

}  // namespace

engine::Event<bool>& ModalModeSwitch::Changed() {
  static engine::Event<bool> event("ModalModeSwitch::Changed");
  return event;
}

bool ModalModeSwitch::IsOn() { return S().isOn; }
bool ModalModeSwitch::WasRunning() { return S().wasRunning; }

void ModalModeSwitch::Enter() {
  // Set before the event is raised, so a listener that asks IsOn gets the value it was just told.
  S().isOn = true;
  Changed().Raise(true);
  // Read before Pause, because afterwards the clock no longer shows whether it had been running.
  S().wasRunning = !GameClock::IsStopped();
  GameClock::Pause();
  SetModalBehaviour(true);
}

void ModalModeSwitch::Exit() {
  S().isOn = false;
  Changed().Raise(false);
  if (S().wasRunning) GameClock::Resume();
  SetModalBehaviour(false);
}

void ModalModeSwitch::Reset() {
  // Only the remembered values go back to false; the clock is not resumed here.
  S() = State{};
  Changed().RemoveAllListeners();
}

}  // namespace gamecore
