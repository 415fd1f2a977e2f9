// EventSequencePlayer: plays the scripted event sequences (dialogue, camera focus, cues) of the
// tutorial levels. Stand-in: the scene instance and the request entry point; loading and
// running sequences come with the game core's own work.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class EventSequencePlayer : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // The live player, or null.
  static EventSequencePlayer* Instance() { return engine::SceneInstance<EventSequencePlayer>::Get(); }

  // Plays the sequence stored under the key, then calls the callback.
  virtual void RequestSequence(const std::string& key, Callback onComplete);

  static void Reset() { engine::SceneInstance<EventSequencePlayer>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<EventSequencePlayer>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<EventSequencePlayer>::Release(this); }
};

}  // namespace gamecore
