// The software cursor's instance, position and visibility.
#include "gamecore/input/software_cursor.h"

#include "engine/core/scene_instance.h"
#include "engine/input/cursor.h"
#include "engine/input/mouse.h"

namespace gamecore {

SoftwareCursor* SoftwareCursor::Instance() { return engine::SceneInstance<SoftwareCursor>::Get(); }

engine::Vector3 SoftwareCursor::GetPosition() const {
  const engine::Mouse* mouse = engine::Mouse::Current();
  if (mouse == nullptr) return engine::Vector3::Zero();
  const auto position = mouse->Position().ReadValue();
  return {position.x, position.y, 0.0f};
}

bool SoftwareCursor::IsPointerVisible() const { return IsActiveAndEnabled() || engine::Cursor::Visible(); }

void SoftwareCursor::Reset() { engine::SceneInstance<SoftwareCursor>::Reset(); }

void SoftwareCursor::Awake() { engine::SceneInstance<SoftwareCursor>::Claim(this); }
void SoftwareCursor::OnDestroy() { engine::SceneInstance<SoftwareCursor>::Release(this); }

}  // namespace gamecore
