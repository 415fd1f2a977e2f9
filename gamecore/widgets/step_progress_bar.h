// The loading scene's progress bar: a fill image showing step / total, and the loading view
// the scene routines switch on while a scene chain loads.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class StepProgressBar : public engine::Component {
 public:
  // The bar that woke last; none before and once it is destroyed.
  static StepProgressBar* Instance();

  float Fraction = 0.0f;
  engine::Ref<engine::ui::Image> FillImage;
  // The bar's view, disabled on wake and enabled while it is shown.
  engine::Ref<engine::Component> LoadingView;
  std::int32_t Total = 100;
  std::int32_t Step = 0;
  // The loading panel's object, which game code reads.
  engine::Ref<engine::GameObject> Panel;

  void SetStep(std::int32_t step);
  // A total of 0 divides by zero in floating point; callers set a positive total.
  void SetTotal(std::int32_t total);
  void ShowFraction();
  void Clear();

  static void Reset();

 protected:
  void Awake() override;

 private:
  void Apply();
};

}  // namespace gamecore
