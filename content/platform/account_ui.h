// Builders of the account screens' scene parts: the account menu with its home buttons, its
// three submit pages and the status widget; the launcher page that opens the menu; and the text
// submit dialog. Every element is wired as the pages read it (validated fields with a label and
// an error badge, form buttons with a label and a visual); fields are set before the wake.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/platform/account_launcher_page.h"
#include "gamecore/platform/account_menu_page.h"
#include "gamecore/platform/text_submit_dialog.h"

namespace content {

// The menu, its panels hidden until it is shown.
gamecore::AccountMenuPage* BuildAccountMenu(engine::GameObject* parent = nullptr);
// A launcher page whose button opens a menu built with it (as its linked page).
gamecore::AccountLauncherPage* BuildAccountLauncher(engine::GameObject* parent = nullptr);
// The dialog with its panel closed.
gamecore::TextSubmitDialog* BuildTextSubmitDialog(engine::GameObject* parent = nullptr);

}  // namespace content
