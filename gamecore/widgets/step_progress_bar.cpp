// The progress bar's fraction and fill.
#include "gamecore/widgets/step_progress_bar.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

// Holds a step and a total and writes their ratio to the fill image as soon as either changes.
// Waking claims the shared instance and starts again from step 0, keeping the total.
StepProgressBar* StepProgressBar::Instance() { return engine::SceneInstance<StepProgressBar>::Get(); }
void StepProgressBar::Reset() { engine::SceneInstance<StepProgressBar>::Reset(); }

void StepProgressBar::Awake() {
  engine::SceneInstance<StepProgressBar>::Claim(this);
  if (engine::Component* view = LoadingView.Get()) view->SetEnabled(false);
  Step = 0;
  Apply();
}

void StepProgressBar::SetStep(std::int32_t step) {
  Step = step;
  Apply();
}

void StepProgressBar::SetTotal(std::int32_t total) {
  Total = total;
  Apply();
}

// Brings back the stored fraction after Clear, which empties only the image.
void StepProgressBar::ShowFraction() { FillImage->SetFillAmount(Fraction); }
void StepProgressBar::Clear() { FillImage->SetFillAmount(0.0f); }

void StepProgressBar::Apply() {
  // Dividing as floats keeps the fraction: step 25 of 100 gives 0.25, where integers would give 0.
  Fraction = static_cast<float>(Step) / static_cast<float>(Total);
  FillImage->SetFillAmount(Fraction);
}

}  // namespace gamecore
