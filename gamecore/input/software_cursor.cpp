// The software cursor.
#include "gamecore/input/software_cursor.h"

#include "engine/core/application.h"
#include "engine/core/scene_instance.h"
#include "engine/input/legacy_input.h"
#include "gamecore/input/input_mode.h"

namespace gamecore {
namespace {
// Keeps the cursor graphic on the mouse, sized to the window height, and decides whether it or the
// system cursor shows. Placing, reading back and scaling share this factor: at 1080 lines it is
// 0.5, so an offset of 10 units shifts the graphic by 5. In gamepad mode Update leaves the
// position to SetPosition. Update also refreshes the visibility, so a new gate or cursor choice
// takes effect without a further call.
float ScaleFactor() { return static_cast<float>(engine::Screen::Height()) / 2160.0f; }
}  // namespace

SoftwareCursor* SoftwareCursor::Instance() { return engine::SceneInstance<SoftwareCursor>::Get(); }
void SoftwareCursor::Reset() { engine::SceneInstance<SoftwareCursor>::Reset(); }

void SoftwareCursor::Awake() { engine::SceneInstance<SoftwareCursor>::Claim(this); }

void SoftwareCursor::Update() {
  const float s = ScaleFactor();
  if (!InputMode::IsGamepadMode()) {
    const engine::Vector3 mouse = engine::LegacyInput::MousePosition();
    CursorTransform->SetAnchoredPosition({mouse.x + HotSpotOffset.x * s, mouse.y + HotSpotOffset.y * s});
  }
  CursorTransform->SetLocalScale({s, s, s});
  RefreshVisibility();
}

// At most one of the two cursors is switched on, and gamepad mode switches off both. Without a
// gate the cursor counts as allowed.
void SoftwareCursor::RefreshVisibility() {
  CursorVisibilityGate* gate = VisibilityGate.Get();
  const bool allowed = gate == nullptr || gate->IsCursorAllowed();
  const bool pointerMode = !InputMode::IsGamepadMode();
  CursorObject->SetActive(pointerMode && allowed && !UseSystemCursor);
  engine::Cursor::SetVisible(pointerMode && allowed && UseSystemCursor);
}

void SoftwareCursor::SetSprite(engine::ui::Sprite* sprite) { CursorImage->SetSprite(sprite); }

void SoftwareCursor::SetPosition(engine::Vector3 p) {
  const float s = ScaleFactor();
  CursorTransform->SetAnchoredPosition({p.x + HotSpotOffset.x * s, p.y + HotSpotOffset.y * s});
}

// Takes off the offset that SetPosition added: with a factor of 0.5 and an offset of 10, x 100 is
// stored as 105 and read back as 100. The anchored position has no z, so z comes from the offset
// alone.
engine::Vector3 SoftwareCursor::GetPosition() const {
  const float s = ScaleFactor();
  const engine::Vector2 anchored = CursorTransform->AnchoredPosition();
  return {anchored.x - HotSpotOffset.x * s, anchored.y - HotSpotOffset.y * s, -HotSpotOffset.z * s};
}

bool SoftwareCursor::IsPointerVisible() const {
  const engine::GameObject* object = CursorObject.Get();
  return (object != nullptr && object->ActiveInHierarchy()) || engine::Cursor::Visible();
}

}  // namespace gamecore
