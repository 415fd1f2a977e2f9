// The spinner's step.
#include "gamecore/platform/fill_amount_animator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace gamecore {

// Runs a fill value back and forth past both ends of its range and copies it to an image.
void FillAmountAnimator::ApplyFill() {
  if (engine::ui::Image* image = Image.Get()) image->SetFillAmount(Value);
}

void FillAmountAnimator::Update() {
  engine::ui::Image* image = Image.Get();
  if (image == nullptr) return;
  image->SetFillAmount(Value);
  const float step = engine::Time::UnscaledDeltaTime();
  Value = Growing ? Value + step : Value - step;
  if (Value >= 1.0f + Gap) {
    // Direction flips while the value is past full, so with Gap 0.1 it turns at 1.1 and later at
    // -0.1, where the image rotates by -36 degrees.
    Growing = false;
    image->SetFillClockwise(false);
  }
  if (Value <= -Gap) {
    Growing = true;
    image->SetFillClockwise(true);
    GetTransform().Rotate(engine::Vector3(0.0f, 0.0f, -360.0f * Gap));
  }
}

}  // namespace gamecore
