// A toggle that swaps a colour.
#include "gamecore/hud/widgets/color_swap_toggle.h"

namespace gamecore {
namespace {

// Keeps a graphic's colour matched to a toggle's on state; ApplyListener builds an equal delegate
// for Add in Awake and Remove in OnDestroy, so the removal can find the entry.
engine::Event<bool>::Listener ApplyListener(ColorSwapToggle* toggle) {
  return engine::Event<bool>::Listener::Member<&ColorSwapToggle::Apply>(toggle);
}

}  // namespace

void ColorSwapToggle::Apply(bool on) {
  if (engine::ui::Graphic* graphic = TargetGraphic.Get()) graphic->SetColor(on ? OnColor : OffColor);
}

void ColorSwapToggle::Awake() {
  engine::ui::Toggle::Awake();
  // The listener hears only later changes, so the starting state is applied by hand.
  Apply(IsOn());
  OnValueChanged().Add(ApplyListener(this));
}

void ColorSwapToggle::OnEnable() {
  engine::ui::Toggle::OnEnable();
  Apply(IsOn());
}

void ColorSwapToggle::OnDestroy() {
  OnValueChanged().Remove(ApplyListener(this));
  engine::ui::Toggle::OnDestroy();
}

}  // namespace gamecore
