// InfoPopup: the current-popup slot and the contract's shared steps.
#include "gamecore/hud/info_popup.h"

#include "engine/core/game_object.h"

namespace gamecore {
namespace {

// Keeps one program-wide reference to the open popup in a function-local static, created on first
// use. OpenAsCurrent activates an object and takes the slot without hiding the previous holder, so
// a caller that wants that one closed calls HideCurrent first.
engine::Ref<InfoPopup>& CurrentRef() {
  static engine::Ref<InfoPopup> current;
  return current;
}

}  // namespace

InfoPopup* InfoPopup::Current() { return CurrentRef().Get(); }
void InfoPopup::SetCurrent(InfoPopup* popup) { CurrentRef() = popup; }
void InfoPopup::ClearCurrent() { CurrentRef().Reset(); }
void InfoPopup::Reset() { CurrentRef().Reset(); }

bool InfoPopup::IsCurrent(const InfoPopup* popup) {
  return CurrentRef() == engine::Ref<InfoPopup>(const_cast<InfoPopup*>(popup));
}

void InfoPopup::HideCurrent() {
  if (InfoPopup* popup = Current()) popup->Hide();
}

void InfoPopup::Hide() {
  // A replaced popup returns here, which keeps it from clearing its successor's slot.
  if (!engine::IsAlive(this) || !IsCurrent(this)) return;
  GetGameObject().SetActive(false);
  ClearCurrent();
}

void InfoPopup::OpenAsCurrent() {
  GetGameObject().SetActive(true);
  SetCurrent(this);
}

}  // namespace gamecore
