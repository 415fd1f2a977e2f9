// AccountStatusWidget: the signed-in view of the account menu: a title with the account name
// and the sign-out button. Refresh re-reads the account client's state after a change.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "gamecore/hud/form_button.h"
#include "gamecore/platform/screen_panel_base.h"

namespace gamecore {

class AccountStatusWidget : public ScreenPanelBase {
 public:
  engine::Ref<engine::ui::Text> TitleText;
  engine::Ref<FormButton> SignOutButton;

  void OnShown() override;
  // Re-reads the account state (the identity kind it last saw).
  void Refresh();
  // TitleText = the status title with the account name (empty without a client).
  void UpdateTitle();
  // Asks whether to sign out; confirming signs the current client out, the second button
  // selects this widget's default again, back closes the question without either.
  void PromptSignOut();
  int ShownIdentityKind() const { return shownIdentityKind_; }

 protected:
  void Awake() override;

 private:
  int shownIdentityKind_ = 0;
};

}  // namespace gamecore
