// InfoPopup: the current-popup slot.
#include "gamecore/hud/info_popup.h"

namespace gamecore {
namespace {

engine::Ref<InfoPopup>& CurrentRef() {
  static engine::Ref<InfoPopup> current;
  return current;
}

}  // namespace

InfoPopup* InfoPopup::Current() { return CurrentRef().Get(); }
void InfoPopup::SetCurrent(InfoPopup* popup) { CurrentRef() = popup; }
void InfoPopup::ClearCurrent() { CurrentRef().Reset(); }
void InfoPopup::Reset() { CurrentRef().Reset(); }

}  // namespace gamecore
