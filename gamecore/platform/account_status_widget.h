// AccountStatusWidget: the signed-in view of the account menu: a title with the account name,
// the sign-out button and the buttons that link or unlink the Steam identity. Refresh shows the
// link buttons that fit the account client's identity kind.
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
  engine::Ref<FormButton> LinkButton;
  engine::Ref<FormButton> UnlinkButton;

  void OnShown() override;
  // The link button shows while Steam runs and the account has no platform identity; the unlink
  // button while it is linked. Needs a live account client.
  void Refresh();
  // TitleText = the status title with the account name (empty without a client).
  void UpdateTitle();
  // Asks whether to sign out; confirming signs the current client out, the second button
  // selects this widget's default again, back closes the question without either.
  void PromptSignOut();
  // Asks whether to unlink; confirming unlinks, the second button selects the default again.
  void PromptUnlink();
  void LinkSteam();
  void Unlink();

 protected:
  void Awake() override;
};

}  // namespace gamecore
