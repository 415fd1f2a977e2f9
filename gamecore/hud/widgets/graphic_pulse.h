// GraphicPulse: fades a UI graphic's alpha in over the duration and out over half of it, in
// scaled time; red, green and blue stay as read when the pulse starts.
#pragma once

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class GraphicPulse : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> graphic;
  float duration = 1.0f;  // seconds of the fade-in; the fade-out takes half
  engine::CoroutineHandle running;  // the running pulse, or none

  // Restarts the pulse from alpha 0.
  void Play();
  // Ends a running pulse with alpha 0; nothing without one.
  void Stop();

 private:
  static engine::Coroutine GraphicPulseRoutine(engine::Ref<GraphicPulse> self);
};

}  // namespace gamecore
