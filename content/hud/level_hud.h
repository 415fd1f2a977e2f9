// Builders of the level HUD: the speed buttons, counters, labels and glyphs, the objectives
// panel with its row prefab, the hint panel, the upgrade selection panel with its kind buttons
// and option groups, the info popups, the redraw and capture buttons, the upcoming-tile strip
// with its preview camera and the held-tile prompts; the off-screen marker prefab; and the
// upgrade option groups' contents.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/hud/upgrade_selection_panel.h"

namespace content {

inline constexpr const char* kObjectiveRowPrefab = "hud/ObjectiveRow";
inline constexpr const char* kObjectiveRemovalEffectPrefab = "hud/ObjectiveRemovalEffect";
inline constexpr const char* kOffscreenMarkerPrefab = "hud/OffscreenMarker";
// The layer the strip's previews are drawn on.
inline constexpr int kTilePreviewLayer = 12;
// The HUD's names the player and tests find things by.
inline constexpr const char* kHeldTilePromptsName = "Held Tile Prompts";
inline constexpr const char* kTilePreviewCameraName = "Tile Preview Camera";

// One option group: its kind, its upgrade ids in display order and its links (required, next).
struct UpgradeGroupContent {
  std::int32_t kind = 0;
  std::vector<std::int32_t> ids;
  std::vector<std::pair<std::int32_t, std::int32_t>> links;
};
// Kind 0 (general), 1 to 7 (each attacker trait's upgrades) and 12 (the gated 52 to 58); every
// id once; the links are the prerequisite pairs of the ids a group lists.
const std::vector<UpgradeGroupContent>& UpgradeGroupContents();

// The HUD under parent (a canvas of its own), woken when the builder returns or, inside a
// scene build, when the scene is.
gamecore::GameHud* BuildLevelHud(engine::GameObject* parent = nullptr);
// The panel, hidden, with a button per kind and a group per kind.
gamecore::UpgradeSelectionPanel* BuildUpgradePanel(engine::GameObject* parent);
// A goal display with its fills, icon, both amount texts, state materials and state sprites.
gamecore::GoalStatusWidget* BuildGoalStatusWidget(engine::GameObject* parent);
// Registers (again) the row, effect and marker prefabs.
void RegisterLevelHudPrefabs();

}  // namespace content
