// Fixed texts of the in-game interface: localisation keys, formats and log lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gamecore/board/layout_names.h"

namespace gamecore::hud_names {

// An objective row's exit effect without a camera rig, its rig object or camera.
inline constexpr char kNoRigForExitEffect[] = "ObjectiveHudEntry: no camera rig to place the exit effect";
// The goal widget's material flags and the suffix after the missing amount.
inline constexpr char kGoalCompletedProperty[] = "_GoalCompleted";
inline constexpr char kGoalFailedProperty[] = "_GoalFailed";
inline constexpr char kGoalAmountSuffix[] = " left";
// The upgrade option lists' link colours: open (start owned, end can be taken), closed.
inline constexpr char kOpenLinkColour[] = "#F2C46DFF";
inline constexpr char kClosedLinkColour[] = "#5A5A5A";
// The upgrade selection panel: labels A to D, the kind description (format {0} the shared
// highlight text, {1} the kind's name) and the texts of kinds 0 and 12, the two statistics and
// the upgrade tutorial level.
inline constexpr char kUpgradeLabelKeyA[] = "upgrades.host_points";
inline constexpr char kUpgradeLabelKeyB[] = "upgrades.pool_points";
inline constexpr char kUpgradeApplyGatedKey[] = "upgrades.apply_gated";
inline constexpr char kUpgradeApplyKey[] = "upgrades.apply";
inline constexpr char kUpgradeKindFormatKey[] = "upgrades.kind_description";
inline constexpr char kUpgradeKind0Key[] = "upgrades.kind_general";
inline constexpr char kUpgradeKind12Key[] = "upgrades.kind_gated";
inline constexpr char kUpgradesOwnedStat[] = "upgrades_owned";
inline constexpr char kAttackerKindsStat[] = "attacker_kinds_unlocked";
// The upgrade tutorial: tutorial level 3, whose objective asks for a host tile (kind 0).
inline constexpr std::string_view kUpgradeTutorialLevel = level_ids::kTutorial[2];
// A host whose tile has no rewards record.
inline constexpr char kHostWithoutRewards[] =
    "UpgradeSelectionPanel: the host's tile has no rewards; it is treated as granted nothing: ";
// The layer the upcoming-tile previews are drawn on by their own camera.
inline constexpr char kTilePreviewLayer[] = "TilePreview";
// The label of a LocalizedLabelPair.
inline constexpr char kLabelPairKey[] = "hud.gamepad_hint";
// The level HUD's three fixed labels.
inline constexpr char kHudLabelKeyA[] = "hud.round_label";
inline constexpr char kHudLabelKeyB[] = "hud.objectives_label";
inline constexpr char kHudLabelKeyC[] = "hud.redraw_label";
// The redraw counter: {0} is the count.
inline constexpr char kRedrawCountFormat[] = "x{0}";
inline std::string FormatRedrawCount(std::int32_t count) {
  std::string text = kRedrawCountFormat;
  const std::size_t at = text.find("{0}");
  return text.replace(at, 3, std::to_string(count));
}

// A LocalizedText without a Text on its object; followed by the component's description.
inline constexpr char kMissingTextTarget[] = "LocalizedText: no Text to show the text on: ";
// A table text that is not a valid format for its arguments; followed by the key and the reason.
inline constexpr char kMalformedFormat[] = "LocalizedString: the text of a key is not a valid format, shown unformatted: ";
// InputFieldValidator::Validate without a callback, and without a live field.
inline constexpr char kValidatorNoCallback[] = "InputFieldValidator: no validation callback given";
inline constexpr char kValidatorNoField[] = "InputFieldValidator: no input field to validate";

}  // namespace gamecore::hud_names
