// SoftwareCursor: the drawn pointer of the pointer mode. Stand-in with the part pointing code
// asks for: the scene instance, the pointer position and whether a pointer shows at all.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SoftwareCursor : public engine::Component {
 public:
  // The live instance, or null.
  static SoftwareCursor* Instance();

  // Screen position of the cursor in pixels (z 0): the current mouse's position; zero
  // without a mouse.
  virtual engine::Vector3 GetPosition() const;
  // The cursor graphic is active or the system cursor is visible.
  virtual bool IsPointerVisible() const;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
