// GraphicPulse: the pulse routine.
#include "gamecore/hud/widgets/graphic_pulse.h"

#include "engine/core/time.h"
#include "engine/coro/waits.h"

namespace gamecore {

// Fades a graphic's alpha from 0 to 1 over duration, then back to 0 over half of it: a duration of
// 0.4 takes about 0.6 in all. Play restarts a running pulse, and Stop cancels one and hides the
// graphic.
void GraphicPulse::Play() {
  if (running.IsRunning()) StopCoroutine(running);
  running = engine::CoroutineHandle();
  running = StartCoroutine(GraphicPulseRoutine(engine::Ref<GraphicPulse>(this)));
}

void GraphicPulse::Stop() {
  if (!running.IsRunning()) return;
  StopCoroutine(running);
  running = engine::CoroutineHandle();
  engine::ui::Graphic& target = *graphic;
  engine::Color color = target.GetColor();
  color.a = 0.0f;
  target.SetColor(color);
}

engine::Coroutine GraphicPulse::GraphicPulseRoutine(engine::Ref<GraphicPulse> self) {
  // Read once, so a colour set elsewhere during the pulse is overwritten at the next step.
  engine::Color color = self->graphic->GetColor();
  const float duration = self->duration;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    color.a = elapsed / duration;
    self->graphic->SetColor(color);
  }
  // The last step can overshoot, as in 0.42 / 0.4 = 1.05, so the end value is set exactly.
  color.a = 1.0f;
  self->graphic->SetColor(color);
  elapsed = 0.0f;
  const float fadeOut = duration * 0.5f;
  while (elapsed < fadeOut) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    color.a = 1.0f - elapsed / fadeOut;
    self->graphic->SetColor(color);
  }
  color.a = 0.0f;
  self->graphic->SetColor(color);
  self->running = engine::CoroutineHandle();
}

}  // namespace gamecore
