// TWCameraFacing: copies the world rotation of a source transform every frame (a billboard
// that turns with the camera). The source is resolved once, at start: the provider's own
// object, else the scene's source beside a set camera, else the main camera's object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace gamecore {

class TWCameraFacing : public engine::Component {
 public:
  engine::Ref<engine::Camera> Camera;              // optional
  engine::Ref<engine::GameObject> Source;          // the object whose rotation is copied; optional
  engine::Ref<engine::Component> SourceProvider;   // optional

 protected:
  void Start() override;
  void Update() override;

 private:
  void Align();
};

}  // namespace gamecore
