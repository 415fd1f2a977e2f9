// Stand-ins for the interface services the board calls.
#include "gamecore/board/hud_services.h"

#include "gamecore/board/network_edge_kinds.h"

namespace gamecore {
namespace {

// Holds the current popup and the live HUD in function-local statics, built on first use, which
// the static accessors read, set and clear.
engine::Ref<InfoPopup>& CurrentRef() {
  static engine::Ref<InfoPopup> current;
  return current;
}

engine::Ref<GameHud>& HudRef() {
  static engine::Ref<GameHud> hud;
  return hud;
}

}  // namespace

InfoPopup* InfoPopup::Current() { return CurrentRef().Get(); }
void InfoPopup::SetCurrent(InfoPopup* popup) { CurrentRef() = popup; }
void InfoPopup::ClearCurrent() { CurrentRef().Reset(); }
void InfoPopup::Reset() { CurrentRef().Reset(); }

GameHud* GameHud::Instance() { return HudRef().Get(); }
void GameHud::Awake() { HudRef() = this; }
void GameHud::OnDestroy() {
  // Comparing ids keeps a newer HUD, already stored by its own Awake, when an older one is
  // destroyed after it.
  if (HudRef().Id() == Id()) HudRef().Reset();
}
void GameHud::Reset() { HudRef().Reset(); }

}  // namespace gamecore
