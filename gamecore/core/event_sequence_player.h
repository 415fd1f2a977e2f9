// EventSequencePlayer: plays the scripted event sequences of a level. Stand-in: the instance and
// RequestSequence, which runs the completion callback at once; loading and playing sequences
// come with the session's own work.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class EventSequencePlayer : public engine::Component {
 public:
  static EventSequencePlayer* Instance() { return engine::SceneInstance<EventSequencePlayer>::Get(); }

  // Plays the sequence of the key and runs onComplete when it has finished.
  virtual void RequestSequence(const std::string& key, std::function<void()> onComplete) {
    (void)key;
    if (onComplete) onComplete();
  }

  static void Reset() { engine::SceneInstance<EventSequencePlayer>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<EventSequencePlayer>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<EventSequencePlayer>::Release(this); }
};

}  // namespace gamecore
