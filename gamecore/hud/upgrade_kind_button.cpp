// UpgradeKindButton: the click.
#include "gamecore/hud/upgrade_kind_button.h"

#include "engine/ui/button.h"
#include "gamecore/hud/upgrade_selection_panel.h"

namespace gamecore {

// Connects the button on the same object to the panel's kind selection. Without a button nothing
// is bound, and without a panel a click does nothing.
void UpgradeKindButton::Awake() {
  if (auto* button = GetGameObject().GetComponent<engine::ui::Button>()) {
    button->OnClick().Add(engine::Delegate<void()>::Member<&UpgradeKindButton::OnClicked>(this));
  }
}

void UpgradeKindButton::OnClicked() {
  if (UpgradeSelectionPanel* panel = Panel.Get()) panel->SelectKind(Kind);
}

}  // namespace gamecore
