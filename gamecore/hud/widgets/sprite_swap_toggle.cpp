// A toggle that swaps a sprite.
#include "gamecore/hud/widgets/sprite_swap_toggle.h"

namespace gamecore {
namespace {

// Drives the image from the toggle's value through Apply; Awake adds this listener and OnDestroy
// removes it with an equal one built here, so enabling and disabling leave the subscription alone.
engine::Event<bool>::Listener ApplyListener(SpriteSwapToggle* toggle) {
  return engine::Event<bool>::Listener::Member<&SpriteSwapToggle::Apply>(toggle);
}

}  // namespace

void SpriteSwapToggle::Apply(bool on) {
  // An unset sprite for the state is passed on as null, not skipped.
  if (engine::ui::Image* image = TargetImage.Get()) image->SetSprite(on ? OnSprite.Get() : OffSprite.Get());
}

void SpriteSwapToggle::Awake() {
  engine::ui::Toggle::Awake();
  // Shows the starting value, because the listener added next hears only later changes.
  Apply(IsOn());
  OnValueChanged().Add(ApplyListener(this));
}

void SpriteSwapToggle::OnEnable() {
  engine::ui::Toggle::OnEnable();
  Apply(IsOn());
}

void SpriteSwapToggle::OnDestroy() {
  OnValueChanged().Remove(ApplyListener(this));
  engine::ui::Toggle::OnDestroy();
}

}  // namespace gamecore
