// CreditsScreen: the credits scene's screen. Stand-in: its instance, which tells the title menu
// the credits are up; the roll itself comes with the credits' own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class CreditsScreen : public engine::Component {
 public:
  static CreditsScreen* Instance() { return engine::SceneInstance<CreditsScreen>::Get(); }
  static void Reset() { engine::SceneInstance<CreditsScreen>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<CreditsScreen>::Claim(this); }
};

}  // namespace gamecore
