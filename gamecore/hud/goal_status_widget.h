// GoalStatusWidget: shows one tile goal: an icon for its state, the amount still missing and a
// progress fill between its start and required values. Board mode shows the icon and the
// amount with a suffix (only in layout mode 1 levels); popup mode the plain number without an
// icon. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class GoalBase;
class UIMaterialInstance;

class GoalStatusWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> ProgressFill;
  engine::Ref<engine::ui::Image> PreviewFill;
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Text> AmountText;        // popup mode
  engine::Ref<engine::ui::Text> AmountSuffixText;  // board mode, layout mode 1 only
  std::vector<engine::Ref<UIMaterialInstance>> StateMaterials;
  engine::Ref<engine::ui::Sprite> CompletedSprite;
  engine::Ref<engine::ui::Sprite> FailedSprite;
  engine::Event<> Clicked;
  const GoalBase* Goal = nullptr;  // the goal shown last; owned by its goal slot

  // The goal's state, amount and fill; none hides the widget and keeps the previous goal.
  virtual void Show(const GoalBase* goal);
  void SetPopupMode(bool on);
  // Requires a goal (after AmountText has been written).
  void SetRemaining(std::int32_t amount);
  void SetProgressFill(float value);
  void SetPreviewFill(float value);
  void Hide();
  void Reveal();
  void RaiseClicked();

  // (current - start) / (required - start); with required equal to start, 1 once current
  // reaches required, else 0.
  static float ProgressOf(std::int32_t start, std::int32_t current, std::int32_t required);

 protected:
  void Start() override;
};

}  // namespace gamecore
