// The level editor of the edit-content scene (the title menu registers that scene with the
// board services beside it): its HUD groups, palette tabs and item panels, prompts, level
// settings panel, radial menu, cell inspector, property and text panels, its 24 object prefabs
// and its hover marker.
#pragma once

namespace engine {
class GameObject;
}

namespace gamecore {
class LevelEditorController;
}

namespace content {

inline constexpr const char* kEditContentScene = "EditContent";
inline constexpr const char* kHoverMarkerPrefab = "Editor/HoverMarker";

// Builds the editor's object tree under parent (or as a root) and returns its controller.
gamecore::LevelEditorController* BuildLevelEditor(engine::GameObject* parent);

// Registers the hover marker prefab.
void RegisterEditorContent();

}  // namespace content
