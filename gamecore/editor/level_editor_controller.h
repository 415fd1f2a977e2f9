// LevelEditorController: the layout editor inside a loaded level. Stand-in: its instance, the
// palette refresh and the receiver of the edited layout's thumbnail bytes; the editor itself
// comes with its own work.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class LevelEditorController : public engine::Component {
 public:
  static LevelEditorController* Instance() { return engine::SceneInstance<LevelEditorController>::Get(); }

  // Receives the edited layout's thumbnail image from the platform cloud.
  std::function<void(const std::optional<std::vector<std::uint8_t>>&)> thumbnailReceiver;

  // Shows the palette tabs of the current category (the stand-in has none).
  void RefreshCategory() {}

  static void Reset() { engine::SceneInstance<LevelEditorController>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<LevelEditorController>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<LevelEditorController>::Release(this); }
};

}  // namespace gamecore
