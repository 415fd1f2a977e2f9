// The left/right option stepper of the settings screens: a label with the current option, one
// dot per option, arrows shown while a step is possible, and d-pad stepping with an
// accelerating repeat while a direction is held (it keeps the d-pad's left and right from the
// navigator).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "gamecore/input/horizontal_input_owner.h"
#include "gamecore/widgets/selection_state_source.h"

namespace gamecore {

class OptionStepper : public engine::ui::Selectable, public SelectionStateSource, public HorizontalInputOwner {
 public:
  engine::Ref<engine::ui::Text> Label;
  std::vector<engine::Ref<engine::ui::Image>> Indicators;
  engine::Ref<engine::GameObject> PreviousArrow;
  engine::Ref<engine::GameObject> NextArrow;
  engine::Event<std::int32_t> IndexChanged;
  std::int32_t Index = 0;
  std::vector<std::string> Options;
  engine::Ref<engine::ui::Sprite> SelectedDot;
  engine::Ref<engine::ui::Sprite> UnselectedDot;
  float LeftHoldTime = 0.0f;
  float RightHoldTime = 0.0f;
  std::int32_t LeftRepeats = 0;
  std::int32_t RightRepeats = 0;
  bool EventsSuppressed = false;

  // A null list changes nothing.
  void SetOptions(const std::vector<std::string>* options, bool keepIndex);
  void SetOptions(const std::vector<std::string>& options, bool keepIndex) { SetOptions(&options, keepIndex); }
  // No range check: an index outside the list makes the refresh throw std::out_of_range.
  void SetIndex(std::int32_t index);
  void SelectValue(const std::string& value);
  void Refresh();
  void StepLeft();
  void StepRight();
  void ClickLeft();
  void ClickRight();
  void HoldLeft();
  void HoldRight();
  void SetEventsSuppressed(bool suppressed) { EventsSuppressed = suppressed; }
  std::int32_t GetIndex() const { return Index; }
  std::string LabelText() const;

  bool IsSelected() override { return SelectedOf(*this); }
  bool IsHighlighted() override { return HighlightedOf(*this); }
  bool IsPressed() override { return PressedOf(*this); }

 protected:
  void Update() override;

 private:
  void Raise(std::int32_t index);
  // Adds the frame's time to the hold and makes up the repeats due by then.
  static void Repeat(float& holdTime, std::int32_t& repeats, OptionStepper& stepper, void (OptionStepper::*step)());
};

}  // namespace gamecore
