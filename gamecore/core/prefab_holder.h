// PrefabHolder: the level scene's holder of the creature health-bar prefab (a canvas, a
// billboard facing the camera and the bar widget).
#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class PrefabHolder : public engine::Component {
 public:
  static PrefabHolder* Instance() { return engine::SceneInstance<PrefabHolder>::Get(); }

  engine::PrefabRef healthBarPrefab;

  static void Reset() { engine::SceneInstance<PrefabHolder>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<PrefabHolder>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<PrefabHolder>::Release(this); }
};

}  // namespace gamecore
