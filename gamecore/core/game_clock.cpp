// The game clock's state and transitions.
#include "gamecore/core/game_clock.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace gamecore {
namespace {

// Keeps one speed multiplier for the whole game and turns each engine frame delta into scaled game
// time. SetSpeed and SetDoubleSpeed change the multiplier and raise the event, Pause and Resume go
// through SetSpeed, and Tick uses whatever multiplier is current when it runs. State and event are
// function-local statics, built on first use.
struct State {
  float normalSpeed = GameClock::kDefaultNormalSpeed;
  float multiplier = GameClock::kDefaultNormalSpeed;
  float scaledDelta = 0.0f;
  float gameTime = 0.0f;  // sum of all scaled deltas
  bool paused = false;
  float resumeMultiplier = 0.0f;  // the multiplier Pause stopped
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void GameClock::StaticInit() {
  S();
  SpeedChanged();
}

engine::Event<>& GameClock::SpeedChanged() {
  static engine::Event<> event("GameClock::SpeedChanged");
  return event;
}

float GameClock::GetSpeed() { return S().multiplier; }
void GameClock::SetSpeedValue(float multiplier) { S().multiplier = multiplier; }
float GameClock::ScaledDelta() { return S().scaledDelta; }
float GameClock::GetGameTime() { return S().gameTime; }
bool GameClock::IsSpeed(float x) { return engine::Mathf::Approximately(S().multiplier, x); }
bool GameClock::IsStopped() { return IsSpeed(0.0f); }
bool GameClock::IsNormalSpeed() { return IsSpeed(S().normalSpeed); }
bool GameClock::IsDoubleSpeed() { return IsSpeed(2.0f * S().normalSpeed); }
bool GameClock::IsPaused() { return S().paused; }
float GameClock::NormalSpeed() { return S().normalSpeed; }
void GameClock::SetNormalSpeedValue(float normalSpeed) { S().normalSpeed = normalSpeed; }

void GameClock::SetSpeed(float x) {
  State& s = S();
  // A nonzero speed ends a pause, while zero leaves the flag alone, so Pause can set it first and
  // then stop the clock through here.
  if (s.paused && !engine::Mathf::Approximately(x, 0.0f)) s.paused = false;
  s.multiplier = x;
  SpeedChanged().Raise();
}

void GameClock::SetNormalSpeed() { SetSpeed(S().normalSpeed); }

void GameClock::SetDoubleSpeed() {
  State& s = S();
  s.paused = false;
  s.multiplier = 2.0f * s.normalSpeed;
  SpeedChanged().Raise();
}

void GameClock::Pause() {
  State& s = S();
  // A second Pause would otherwise remember the multiplier 0, and Resume would restore a stopped
  // clock.
  if (s.paused) return;
  s.paused = true;
  s.resumeMultiplier = s.multiplier;
  SetSpeed(0.0f);
}

void GameClock::Resume() {
  State& s = S();
  if (!s.paused) return;
  // Cleared here because SetSpeed keeps the flag when the remembered multiplier is 0, as after
  // pausing a stopped clock.
  s.paused = false;
  SetSpeed(s.resumeMultiplier);
}

void GameClock::Tick() {
  State& s = S();
  // At multiplier 4 a frame of 0.02 s adds 0.08 to the game time.
  s.scaledDelta = engine::Time::DeltaTime() * s.multiplier;
  s.gameTime = s.gameTime + s.scaledDelta;
}

void GameClock::Reset() {
  S() = State{};
  SpeedChanged().RemoveAllListeners();
}

}  // namespace gamecore
