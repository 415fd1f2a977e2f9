// A kind-5 cursor request held while enabled.
#include "gamecore/hud/cursor_request_holder.h"

#include "engine/core/game_object.h"
#include "gamecore/hud/cursor_manager.h"

namespace gamecore {

void CursorRequestHolder::Awake() { Button = GetGameObject().GetComponent<engine::ui::Button>(); }

void CursorRequestHolder::OnEnable() {
  engine::ui::Button* button = Button.Get();
  CursorManager* manager = CursorManager::Instance();
  if (button == nullptr || !button->Enabled() || manager == nullptr) return;
  manager->AddRequest(kRequestKind);
  Holding = true;
}

// Only a held request is given back: one never added must not take another holder's, and one
// added before the button was disabled must not stay until destroy.
void CursorRequestHolder::OnDisable() { GiveBack(); }

void CursorRequestHolder::OnDestroy() { GiveBack(); }

void CursorRequestHolder::GiveBack() {
  CursorManager* manager = CursorManager::Instance();
  if (!Holding || manager == nullptr) return;
  Holding = false;
  manager->RemoveRequest(kRequestKind);
}

}  // namespace gamecore
