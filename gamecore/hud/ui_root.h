// UiRoot: the in-game interface's root. Stand-in with its scene instance and the view object
// whose camera pointing falls back to, and the save indicator the level store shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class UiRoot : public engine::Component {
 public:
  // The live instance, or null.
  static UiRoot* Instance();

  // The object that carries the interface's view camera.
  engine::Ref<engine::GameObject> viewObject;
  // Shown while a save is being encoded.
  engine::Ref<engine::GameObject> saveIndicator;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
