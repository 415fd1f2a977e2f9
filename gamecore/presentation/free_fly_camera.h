// FreeFlyCamera: a developer dolly-out. F9 suspends the camera rig and moves it steadily back
// along its own view axis; F9 again gives the rig its control back. Development builds only
// (it reads keys in every input context).
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class FreeFlyCamera : public engine::Component {
 public:
  int Speed = 50;
  bool Active = false;

  void Toggle();
  void Step();

 protected:
  void Update() override;
};

}  // namespace gamecore
