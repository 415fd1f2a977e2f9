// The mouse cursor drawn as a UI graphic: follows the mouse outside gamepad mode, scales with
// the window height (s = height / 2160) and answers where the pointer is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/input/cursor_visibility_gate.h"
#include "gamecore/input/input_links.h"

namespace gamecore {

class SoftwareCursor : public engine::Component {
 public:
  // The cursor that woke last.
  static SoftwareCursor* Instance();

  engine::Ref<engine::ui::RectTransform> CursorTransform;
  engine::Ref<engine::GameObject> CursorObject;
  // Offset of the graphic from the pointer, in units of a 2160-line window.
  engine::Vector3 HotSpotOffset;
  engine::Ref<engine::ui::Image> CursorImage;
  InterfaceRef<CursorVisibilityGate> VisibilityGate;
  bool UseSystemCursor = false;

  void SetVisibilityGate(CursorVisibilityGate* gate) { VisibilityGate = gate; }
  void SetUseSystemCursor(bool use) { UseSystemCursor = use; }
  void RefreshVisibility();
  void SetSprite(engine::ui::Sprite* sprite);
  // Places the graphic at p (z ignored).
  void SetPosition(engine::Vector3 p);
  virtual engine::Vector3 GetPosition() const;
  // The graphic is shown or the operating-system cursor is visible.
  virtual bool IsPointerVisible() const;

  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace gamecore
