// SessionController: the running level's controller. Declared here with what the board asks of
// it (the instance and the level-editor flag); the level lifecycle comes with its own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class SessionController : public engine::Component {
 public:
  // The live controller, or null.
  static SessionController* Instance();

  // A layout is open in the level editor; set once and kept for the controller's life.
  bool editing = false;
  bool IsEditing() const { return editing; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
