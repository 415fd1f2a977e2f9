// The level editor's panels in the edit-content scene: the level settings panel with its three
// pages (texts, lives, size and seed; goal, play mode and unlocks; modifier parameters), the cell
// inspector, the radial menu with its six rows, and the rows every inspector shows.
#pragma once

#include <cstddef>

namespace engine {
class GameObject;
}

namespace gamecore {
class CellInspectorPanel;
class CellInspectorSection;
class EditorListRow;
class LevelSettingsPanel;
class MarkerLinkList;
class RadialChoiceMenu;
}  // namespace gamecore

namespace content {

// Marker sections of each inspector's list: the most markers a target holds here, plus one.
inline constexpr std::size_t kMarkerSections = 6;

struct InspectorRows {
  gamecore::EditorListRow* row = nullptr;
  gamecore::CellInspectorSection* section = nullptr;
  gamecore::MarkerLinkList* list = nullptr;
};

// The three rows under an inspector's object, each switched off until a set-up shows it.
InspectorRows BuildInspectorRows(engine::GameObject* parent);
gamecore::LevelSettingsPanel* BuildLevelSettingsPanel(engine::GameObject* parent);
gamecore::CellInspectorPanel* BuildCellInspector(engine::GameObject* parent);
gamecore::RadialChoiceMenu* BuildRadialMenu(engine::GameObject* parent);

}  // namespace content
