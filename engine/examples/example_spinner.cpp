// The example component.
#include "engine/examples/example_spinner.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::examples {

Event<int>& ExampleSpinner::TurnCompleted() {
  static Event<int> event("ExampleSpinner::TurnCompleted");
  return event;
}

void ExampleSpinner::Awake() {
  if (degreesPerSecond < 0.0f) {
    Debug::LogWarning("ExampleSpinner: negative speed, using 0", this);
    degreesPerSecond = 0.0f;
  }
}

void ExampleSpinner::OnEnable() {
  // Listeners join when enabled and leave when disabled, so a disabled spinner hears nothing.
  TurnCompleted().Add(Event<int>::Listener::Member<&ExampleSpinner::OnTurnCompleted>(this));
}

void ExampleSpinner::OnDisable() {
  TurnCompleted().Remove(Event<int>::Listener::Member<&ExampleSpinner::OnTurnCompleted>(this));
}

void ExampleSpinner::Update() {
  angle_ += degreesPerSecond * Time::DeltaTime();
  while (angle_ >= 360.0f) {
    angle_ -= 360.0f;
    ++turns_;
    TurnCompleted().Raise(turns_);
    // Read the handle at each use: the partner may have been destroyed since the last turn.
    if (ExampleSpinner* other = partner.Get()) other->toldTurns_ = turns_;
  }
}

void ExampleSpinner::OnTurnCompleted(int /*turns*/) { ++turnsHeard_; }

}  // namespace engine::examples
