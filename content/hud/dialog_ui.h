// Builders of the dialogs' scene parts: the message dialog and the confirm panel with their
// panels, texts, buttons and glyphs wired, each panel hidden; and a notice feed with its notice
// prefab.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/hud/confirm_panel.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/notice_feed.h"

namespace content {

// Name of the registered notice prefab.
inline constexpr const char* kNoticePrefab = "hud/Notice";

gamecore::MessageDialog* BuildMessageDialog(engine::GameObject* parent = nullptr);
gamecore::ConfirmPanel* BuildConfirmPanel(engine::GameObject* parent = nullptr);
// Registers the notice prefab on first use.
gamecore::NoticeFeed* BuildNoticeFeed(engine::GameObject* parent = nullptr);

}  // namespace content
