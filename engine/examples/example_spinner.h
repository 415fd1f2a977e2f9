// The pattern every component follows: fields the scene builder assigns before Awake, hooks as
// protected overrides, a static event listened to while enabled, and Ref handles in fields.
//
// ExampleSpinner turns while enabled, announces every full turn on a static event and tells
// its partner, if it still lives.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace engine::examples {

class ExampleSpinner : public Component {
 public:
  // Set by the builder before Awake: degrees turned per second of scaled time.
  float degreesPerSecond = 90.0f;
  // Optional spinner told about each of this one's turns; may be destroyed at any time.
  Ref<ExampleSpinner> partner;

  float Angle() const { return angle_; }
  int Turns() const { return turns_; }
  // Turns announced on TurnCompleted, by any spinner, while this one was enabled.
  int TurnsHeard() const { return turnsHeard_; }
  // The turn count last told by a spinner that has this one as its partner.
  int ToldTurns() const { return toldTurns_; }

  // Raised with the spinner's turn count each time it completes a full turn.
  static Event<int>& TurnCompleted();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void OnTurnCompleted(int turns);

  float angle_ = 0.0f;
  int turns_ = 0;
  int turnsHeard_ = 0;
  int toldTurns_ = 0;
};

}  // namespace engine::examples
