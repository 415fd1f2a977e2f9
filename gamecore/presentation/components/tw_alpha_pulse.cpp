// TWAlphaPulse: one alpha step per frame, turning round at either end.
#include "gamecore/presentation/components/tw_alpha_pulse.h"

#include "engine/core/time.h"

namespace gamecore {

void TWAlphaPulse::Update() {
  engine::ui::Graphic* target = Target.Get();
  if (target == nullptr) return;
  engine::Color color = target->GetColor();
  float alpha = color.a + engine::Time::UnscaledDeltaTime() * Direction * kAlphaPerSecond;
  if (alpha <= 0.0f) {
    alpha = 0.0f;
    Direction = 1.0f;
  } else if (alpha >= 1.0f) {
    alpha = 1.0f;
    Direction = -1.0f;
  }
  color.a = alpha;
  target->SetColor(color);
}

}  // namespace gamecore
