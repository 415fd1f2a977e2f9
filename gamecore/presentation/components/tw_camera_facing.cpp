// TWCameraFacing: resolving the source and aligning to it.
#include "gamecore/presentation/components/tw_camera_facing.h"

#include "engine/core/transform.h"

namespace gamecore {

// Start settles Source once, then it and Update both call Align, which overwrites the world
// rotation or, without a Source, leaves it alone.
void TWCameraFacing::Start() {
  if (engine::Component* provider = SourceProvider.Get()) {
    // A Source that is already alive wins over the provider's object.
    if (!Source.IsAlive()) Source = &provider->GetGameObject();
  } else if (!Camera.IsAlive()) {
    Camera = engine::Camera::Main();
    if (engine::Camera* main = Camera.Get()) Source = &main->GetGameObject();
  }
  Align();
}

void TWCameraFacing::Update() { Align(); }

void TWCameraFacing::Align() {
  engine::GameObject* source = Source.Get();
  if (source == nullptr) return;
  GetTransform().SetRotation(source->GetTransform().Rotation());
}

}  // namespace gamecore
