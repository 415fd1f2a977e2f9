// The option stepper's options, steps and d-pad repeat.
#include "gamecore/widgets/option_stepper.h"

#include <cmath>

#include "engine/core/time.h"
#include "gamecore/input/input_state.h"

namespace gamecore {

// Holds the options and an index, draws the label, dots and arrows from them in Refresh, and
// reports index changes through Raise. Steps and SetIndex redraw before they raise, so their
// listeners find the new label in place. Update turns a d-pad press into one step and a hold into
// timed repeats, with a separate time and count for each direction.
void OptionStepper::SetOptions(const std::vector<std::string>* options, bool keepIndex) {
  if (options == nullptr) return;
  Options = *options;
  // The dots show for the whole list or not at all: five dots show three for three options and
  // none for seven.
  const bool indicatorsFit = Indicators.size() >= Options.size();
  for (std::size_t i = 0; i < Indicators.size(); ++i) {
    if (engine::ui::Image* dot = Indicators[i].Get()) dot->GetGameObject().SetActive(indicatorsFit && i < Options.size());
  }
  if (!keepIndex) {
    const std::int32_t before = Index;
    Index = 0;
    // Raised before the refresh, so listeners still find the old label here. An index that was
    // already 0 raises nothing, even though the options are new.
    if (before != 0) Raise(0);
  }
  // The refresh reads the option at the index, so the list must not be empty and a kept index must
  // still fit it.
  Refresh();
}

void OptionStepper::SetIndex(std::int32_t index) {
  const std::int32_t before = Index;
  Index = index;
  Refresh();
  if (index != before) Raise(index);
}

// Takes the first match and falls back to option 0 for an unknown value; either way the event
// comes only if the index changes.
void OptionStepper::SelectValue(const std::string& value) {
  for (std::size_t i = 0; i < Options.size(); ++i) {
    if (Options[i] == value) {
      SetIndex(static_cast<std::int32_t>(i));
      return;
    }
  }
  SetIndex(0);
}

void OptionStepper::Refresh() {
  // A negative index is turned into the list's size, so at() throws for it too. This happens
  // before anything is drawn.
  const std::string& option = Options.at(static_cast<std::size_t>(Index < 0 ? Options.size() : Index));
  if (engine::ui::Text* label = Label.Get()) label->SetText(option);
  for (std::size_t i = 0; i < Indicators.size(); ++i) {
    if (engine::ui::Image* dot = Indicators[i].Get()) {
      dot->SetSprite(static_cast<std::int32_t>(i) == Index ? SelectedDot.Get() : UnselectedDot.Get());
    }
  }
  if (engine::GameObject* previous = PreviousArrow.Get()) previous->SetActive(Index > 0);
  if (engine::GameObject* next = NextArrow.Get()) next->SetActive(Index < static_cast<std::int32_t>(Options.size()) - 1);
}

void OptionStepper::StepLeft() {
  if (Options.empty() || Index <= 0) return;
  --Index;
  Refresh();
  Raise(Index);
}

void OptionStepper::StepRight() {
  if (Options.empty() || Index + 1 == static_cast<std::int32_t>(Options.size())) return;
  ++Index;
  Refresh();
  Raise(Index);
}

// The press makes its own step, and clearing the time and count lets the hold that follows start
// from zero.
void OptionStepper::ClickLeft() {
  StepLeft();
  LeftHoldTime = 0.0f;
  LeftRepeats = 0;
}

void OptionStepper::ClickRight() {
  StepRight();
  RightHoldTime = 0.0f;
  RightRepeats = 0;
}

void OptionStepper::HoldLeft() { Repeat(LeftHoldTime, LeftRepeats, *this, &OptionStepper::StepLeft); }
void OptionStepper::HoldRight() { Repeat(RightHoldTime, RightRepeats, *this, &OptionStepper::StepRight); }

std::string OptionStepper::LabelText() const {
  const engine::ui::Text* label = Label.Get();
  return label == nullptr ? std::string() : label->GetText();
}

void OptionStepper::Update() {
  if (!IsInteractable() || IsPointerDown() || !HasSelection()) return;
  constexpr InputPlayer kPlayer = InputPlayer::First;
  // The press comes before the hold because both can be true in one frame; the other way round,
  // the press would wipe the time just added.
  if (InputState::WasPlayerPressed(kPlayer, LogicalButton::DpadLeft)) ClickLeft();
  if (InputState::IsPlayerHeld(kPlayer, LogicalButton::DpadLeft)) HoldLeft();
  if (InputState::WasPlayerPressed(kPlayer, LogicalButton::DpadRight)) ClickRight();
  if (InputState::IsPlayerHeld(kPlayer, LogicalButton::DpadRight)) HoldRight();
}

void OptionStepper::Raise(std::int32_t index) {
  if (!EventsSuppressed) IndexChanged.Raise(index);
}

void OptionStepper::Repeat(float& holdTime, std::int32_t& repeats, OptionStepper& stepper,
                           void (OptionStepper::*step)()) {
  holdTime += engine::Time::UnscaledDeltaTime();
  // The power makes the repeats speed up: a hold of 1 second is due 1 repeat, 2 seconds 3 and 3
  // seconds 5.
  const auto target = static_cast<std::int32_t>(std::floor(std::pow(holdTime, 1.6f)));
  // A long frame can owe several steps, and they are all made here. The count also rises at the
  // end of the list, where the step does nothing.
  while (repeats < target) {
    ++repeats;
    (stepper.*step)();
  }
}

}  // namespace gamecore
