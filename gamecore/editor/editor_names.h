// The level editor's fixed texts and numbers: localisation keys, the palette's item ids and the
// side patterns of its kind-2 tiles.
#pragma once

#include <array>
#include <cstdint>

namespace gamecore::editor_names {

// The six category names, the two fixed captions and the two inspect captions.
inline constexpr const char* kCategoryNameKeys[6] = {"editor.category.0", "editor.category.1", "editor.category.2",
                                                     "editor.category.3", "editor.category.4", "editor.category.5"};
inline constexpr const char* kCaptionAKey = "editor.caption.erase";
inline constexpr const char* kCaptionBKey = "editor.caption.sides";
inline constexpr const char* kInspectTileKey = "editor.inspect.tile";
inline constexpr const char* kInspectObjectKey = "editor.inspect.object";

// The side menu's title and the caption pattern of a side kind ("{0}" is the kind's name).
inline constexpr const char* kSideMenuTitleKey = "editor.sides.title";
inline constexpr const char* kSideCaptionFormat = "editor.side.{0}";
// The EdgeKind names of the side kinds 0 to 8 that fill the caption pattern.
inline constexpr const char* kEdgeKindNames[9] = {"K0",       "Connector", "Plain", "Universal", "Network4",
                                                  "Network5", "Both",      "K7",    "K8"};

// The labels of the property panel (five) and of the text panel (four).
inline constexpr const char* kPropertyLabelKeys[5] = {"editor.property.title", "editor.property.name",
                                                      "editor.property.level", "editor.property.hint",
                                                      "editor.property.rows"};
inline constexpr const char* kTextLabelKeys[4] = {"editor.text.title", "editor.text.group", "editor.text.info",
                                                  "editor.text.rows"};

// The toggle row (two labels) and the marker section (five labels) of every inspector.
inline constexpr const char* kListRowLabelKeys[2] = {"editor.row.title", "editor.row.toggle"};
inline constexpr const char* kMarkerSectionLabelKeys[5] = {"editor.marker.title", "editor.marker.present",
                                                           "editor.marker.trigger", "editor.marker.triggerHint",
                                                           "editor.marker.kind"};
// The marker kinds' names in their option and description keys ("{0}" is the name).
inline constexpr const char* kMarkerKindNames[3] = {"TileMarker", "MarkerKind1", "MarkerKind2"};
inline constexpr const char* kMarkerKindOptionFormat = "editor.marker.kind.{0}";
inline constexpr const char* kMarkerKindDescriptionFormat = "editor.marker.kindText.{0}";

// The trigger section: its two labels and the trigger caption ("{0}" is the trigger's number).
inline constexpr const char* kTriggerSectionLabelKeys[2] = {"editor.trigger.title", "editor.trigger.toggle"};
inline constexpr const char* kTriggerLabelKey = "editor.trigger.number";

// The cell inspector's five labels and the power names ("{0}" is the power kind's name).
inline constexpr const char* kInspectorLabelKeys[5] = {"editor.inspector.title", "editor.inspector.power",
                                                       "editor.inspector.powerKind", "editor.inspector.rows",
                                                       "editor.inspector.attachment"};

// The settings panel's twenty labels: the heading, the three tab captions, the sixteen others.
inline constexpr const char* kSettingsLabelKeys[20] = {
    "editor.settings.heading", "editor.settings.tab0",     "editor.settings.tab1",   "editor.settings.tab2",
    "editor.settings.title",   "editor.settings.titleHint", "editor.settings.description",
    "editor.settings.descriptionHint", "editor.settings.bonus", "editor.settings.bonusHint",
    "editor.settings.extra",   "editor.settings.lives",    "editor.settings.size",   "editor.settings.sizeHint",
    "editor.settings.seed",    "editor.settings.seedHint", "editor.settings.intro",  "editor.settings.introHint",
    "editor.settings.outro",   "editor.settings.outroHint"};

// The radial menu's cancel caption.
inline constexpr const char* kRadialCancelKey = "editor.radial.cancel";

// The goal widget: its three headings, the goal-type, variant option and description patterns
// ("{0}" is the value's name) and the variants' names.
inline constexpr const char* kGoalLabelKeys[3] = {"editor.goal.heading", "editor.goal.variant", "editor.goal.target"};
inline constexpr const char* kGoalTypeOptionFormat = "editor.goal.type.{0}";
inline constexpr const char* kGoalTypeDescriptionFormat = "editor.goal.typeText.{0}";
inline constexpr const char* kGoalVariantOptionFormat = "editor.goal.variant.{0}";
inline constexpr const char* kGoalVariantNames[4] = {"GroupSize", "Score", "Count", "Reach"};

// The unlock widgets: caption and threshold caption, the three mode texts.
inline constexpr const char* kUnlockLabelKeys[2] = {"editor.unlock.caption", "editor.unlock.threshold"};
inline constexpr const char* kUnlockModeKeys[3] = {"editor.unlock.none", "editor.unlock.start",
                                                   "editor.unlock.score"};

// The play-mode selector: heading, option and description patterns, the two modes' names.
inline constexpr const char* kPlayModeHeadingKey = "editor.playMode.heading";
inline constexpr const char* kPlayModeOptionFormat = "editor.playMode.{0}";
inline constexpr const char* kPlayModeDescriptionFormat = "editor.playMode.{0}.text";
inline constexpr const char* kPlayModeNames[2] = {"Standard", "Restricted"};

// The modifier widgets: name and description patterns ("{0}" is the kind 0 to 8), the label
// and the none caption.
inline constexpr const char* kModifierNameFormat = "editor.modifier.{0}.name";
inline constexpr const char* kModifierDescriptionFormat = "editor.modifier.{0}.description";
inline constexpr const char* kModifierLabelKey = "editor.modifier.label";
inline constexpr const char* kModifierNoneKey = "editor.modifier.none";

// Palette categories and their item ids (category = id / 100).
inline constexpr int kCategoryCount = 6;
inline constexpr std::array<int, 6> kFirstItem{0, 100, 200, 300, 400, 500};
inline constexpr std::array<int, 6> kLastItem{6, 112, 200, 303, 410, 505};
inline constexpr int kInitialCategory = 5;
inline constexpr int kInitialItem = 300;
inline constexpr int kGroupItem = 303;

// The object items in the order of the controller's 24 object prefabs.
inline constexpr std::array<int, 24> kObjectPrefabItems{0,   1,   2,   4,   5,   3,   6,   401, 402, 403, 404, 405,
                                                        406, 407, 408, 409, 410, 400, 500, 501, 502, 503, 504, 505};

// The state the editor gives the shared generator when it is enabled.
inline constexpr std::uint32_t kEditorRandomState = 270369;

// The pointer ray's reach.
inline constexpr float kRayDistance = 10000.0f;
// How far in front of the camera the side-menu copy floats.
inline constexpr float kSideCopyDistance = 50.0f;
// Board objects stand this far below the tile plane.
inline constexpr float kObjectHeight = -5.0f;

}  // namespace gamecore::editor_names
