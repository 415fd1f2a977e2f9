// Builders of the edit-content scene and the editor's hover marker.
#include "content/editor/editor_scene.h"

#include <array>
#include <string>
#include <vector>

#include "content/board/board_object_prefabs.h"
#include "content/board/cell_face.h"
#include "content/core/level_scenes.h"
#include "content/editor/editor_panels.h"
#include "content/hud/popup_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_property_panel.h"
#include "gamecore/editor/editor_text_edit_panel.h"
#include "gamecore/editor/editor_value_button.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/level_settings_panel.h"
#include "gamecore/editor/marker_link_list.h"
#include "gamecore/editor/palette_item_button.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/widgets/option_stepper.h"

namespace content {
namespace {

using engine::GameObject;
namespace names = gamecore::editor_names;

// The builders in this file create their scene nodes through this helper; a null parent makes the
// object a root, which is how BuildLevelEditor can stand on its own.
GameObject* Child(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

engine::ui::Text* TextChild(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Text>();
}

engine::ui::Image* ImageChild(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Image>();
}

// The object is switched off before the caller gets it, so components and children added
// afterwards go onto an object that is already inactive.
GameObject* Inactive(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  object->SetActive(false);
  return object;
}

// The board objects the object items show, one per item in the controller's prefab order.
std::array<engine::PrefabRef, 24> ObjectItemPrefabs() {
  // Nine prefabs fill 24 slots by repeating in order. Slot i takes entry i % 9, so slots 0, 9 and
  // 18 all show kObjectAPrefab and slot 23 shows entry 5, kObjectItemCheckPrefab. The first six
  // entries appear three times and the last three twice; adding or removing one shifts the picture
  // of the slots after it.
  static constexpr const char* kShown[] = {kObjectAPrefab, kObjectBPrefab,  kObjectCPrefab,
                                           kObjectX1Prefab, kObjectX2Prefab, kObjectItemCheckPrefab,
                                           kObjectDPrefab,  kObjectEPrefab,  kObjectFPrefab};
  std::array<engine::PrefabRef, 24> prefabs{};
  for (std::size_t i = 0; i < prefabs.size(); ++i) {
    // The lookup runs when the editor is built, not when the program starts, so the board object
    // prefabs have to be registered before BuildLevelEditor is called.
    prefabs[i] = engine::PrefabRegistry::Find(kShown[i % std::size(kShown)]);
  }
  return prefabs;
}

// One pass per category adds a tab and an item panel together, so the same index in categoryTabs
// and itemPanels means the same category. Keep both additions in the same loop, or a tab would
// open another category's items.
void BuildPalette(gamecore::LevelEditorController& editor, GameObject* hud) {
  GameObject* tabs = Child("Category Tabs", hud);
  GameObject* items = Child("Item Panels", hud);
  for (int c = 0; c < names::kCategoryCount; ++c) {
    GameObject* tab = Child("Tab " + std::to_string(c), tabs);
    auto* button = tab->AddComponent<gamecore::EditorValueButton>();
    // The value is the category index, which is also the tab's position in categoryTabs.
    button->value = c;
    button->label = TextChild("Label", tab);
    button->selectedState = Inactive("Selected", tab);
    editor.categoryTabs.emplace_back(button);

    GameObject* panel = Child("Items " + std::to_string(c), items);
    // Both bounds are inclusive: a category with first 3 and last 5 gets the items 3, 4 and 5. A
    // last below first gives an empty panel, but the panel is still added so that the indices stay
    // aligned.
    const int first = names::kFirstItem[static_cast<std::size_t>(c)];
    const int last = names::kLastItem[static_cast<std::size_t>(c)];
    for (int id = first; id <= last; ++id) {
      GameObject* item = Child("Item " + std::to_string(id), panel);
      auto* itemButton = item->AddComponent<gamecore::PaletteItemButton>();
      itemButton->itemId = id;
      itemButton->selectionMarker = Inactive("Selection", item);
      // Unlike the selection marker, the badge is created switched on; nothing in this builder
      // hides it.
      itemButton->startHidden = Child("New Badge", item);
      itemButton->caption = TextChild("Caption", item);
    }
    editor.itemPanels.emplace_back(panel);
  }
}

void BuildPrompts(gamecore::LevelEditorController& editor, GameObject* hud) {
  GameObject* inspect = Child("Inspect Prompt", hud);
  editor.inspectPrompt = inspect;
  editor.inspectPromptIcon = ImageChild("Icon", inspect);
  editor.inspectPromptLabel = TextChild("Label", inspect);
  GameObject* sides = Child("Side Menu Prompt", hud);
  editor.sideMenuPrompt = sides;
  editor.sideMenuModifierIcon = ImageChild("Modifier", sides);
  editor.sideMenuPromptIcon = ImageChild("Icon", sides);
  // captionB is the side menu prompt's text and captionA, set further down, the erase prompt's, so
  // the letters do not follow the order of creation.
  editor.captionB = TextChild("Caption", sides);
  GameObject* erase = Child("Erase Prompt", hud);
  editor.erasePrompt = erase;
  editor.erasePromptIcon = ImageChild("Icon", erase);
  editor.captionA = TextChild("Caption", erase);
  // This prompt has no root object of its own: the icon sits directly under the HUD group, while
  // the three prompts above each get a root that carries icon and text together.
  editor.settingsPromptIcon = ImageChild("Settings Prompt", hud);
  editor.gamepadHintA = Child("Pad Hint A", hud);
}

// The rows every inspector shows, under the panel.
template <class Panel>
void BuildRows(Panel& panel, GameObject* object, engine::Ref<gamecore::EditorListRow>& row) {
  // The two panel types name their list row differently, attachmentRow and visualRow, so the
  // caller passes that field by reference. The trigger section and marker list are set by name, so
  // a new Panel type needs members called triggerSection and markerList.
  const InspectorRows rows = BuildInspectorRows(object);
  row = rows.row;
  panel.triggerSection = rows.section;
  panel.markerList = rows.list;
}

gamecore::EditorPropertyPanel* BuildPropertyPanel(GameObject* parent) {
  // The panel starts hidden and is filled while inactive; it has to be switched on before it can
  // be seen.
  GameObject* object = Inactive("Property Panel", parent);
  auto* panel = object->AddComponent<gamecore::EditorPropertyPanel>();
  // The number of label objects follows the size of the panel's own array, so a change there needs
  // no change here.
  for (std::size_t i = 0; i < panel->labels.size(); ++i) panel->labels[i] = TextChild("Label " + std::to_string(i), object);
  auto* name = Child("Name Field", object)->AddComponent<engine::ui::InputField>();
  panel->nameField = name;
  // The new text is dropped and the panel is only told that something changed, so OnNameEdited has
  // to get the text from elsewhere, such as nameField, which is set just before.
  name->OnValueChanged().Add(engine::Delegate<void(std::string)>::Lambda(
      panel, [panel](std::string) { panel->OnNameEdited(); }));
  GameObject* stepperObject = Child("Level Stepper", object);
  auto* stepper = stepperObject->AddComponent<gamecore::OptionStepper>();
  stepper->Label = TextChild("Value", stepperObject);
  // As with the name field, the index passed by the stepper is ignored; the panel can read it
  // through levelStepper.
  stepper->IndexChanged.Add(engine::Delegate<void(std::int32_t)>::Lambda(
      panel, [panel](std::int32_t) { panel->OnLevelChanged(); }));
  panel->levelStepper = stepper;
  BuildRows(*panel, object, panel->attachmentRow);
  // Only the panel's own two controls are listed, name first and stepper second; the rows from
  // BuildRows are not part of this list.
  panel->controlList = {engine::Ref<engine::ui::Selectable>(name), engine::Ref<engine::ui::Selectable>(stepper)};
  return panel;
}

gamecore::EditorTextEditPanel* BuildTextPanel(GameObject* parent) {
  GameObject* object = Inactive("Text Panel", parent);
  auto* panel = object->AddComponent<gamecore::EditorTextEditPanel>();
  for (std::size_t i = 0; i < panel->labels.size(); ++i) panel->labels[i] = TextChild("Label " + std::to_string(i), object);
  auto* group = Child("Group Name Field", object)->AddComponent<engine::ui::InputField>();
  panel->groupNameField = group;
  // Each field has its own handler, so the panel can tell which of the two texts was edited
  // although the text itself is not passed on.
  group->OnValueChanged().Add(engine::Delegate<void(std::string)>::Lambda(
      panel, [panel](std::string) { panel->OnGroupNameEdited(); }));
  panel->indicatorObject = Child("Indicator", object);
  auto* info = Child("Info Text Field", object)->AddComponent<engine::ui::InputField>();
  panel->infoTextField = info;
  info->OnValueChanged().Add(engine::Delegate<void(std::string)>::Lambda(
      panel, [panel](std::string) { panel->OnInfoTextEdited(); }));
  BuildRows(*panel, object, panel->visualRow);
  panel->controlList = {engine::Ref<engine::ui::Selectable>(group), engine::Ref<engine::ui::Selectable>(info)};
  return panel;
}

}  // namespace

gamecore::LevelEditorController* BuildLevelEditor(GameObject* parent) {
  GameObject* root = Child("Level Editor", parent);
  // The controller is added before the rest of the tree because BuildPalette and BuildPrompts
  // write straight into its fields.
  auto* editor = root->AddComponent<gamecore::LevelEditorController>();
  GameObject* hudA = Child("Editor HUD A", root);
  editor->hudGroupA = hudA;
  BuildPalette(*editor, hudA);
  BuildPrompts(*editor, hudA);
  GameObject* hudB = Child("Editor HUD B", root);
  editor->hudGroupB = hudB;
  editor->gamepadHintB = Child("Pad Hint B", hudB);
  // The controller keeps the settings panel as a game object, unlike the panels below, which it
  // keeps as components. The result is dereferenced here, so BuildLevelSettingsPanel must not
  // return null.
  editor->levelSettingsPanel = &BuildLevelSettingsPanel(root)->GetGameObject();
  editor->radialMenu = BuildRadialMenu(root);
  editor->cellInspector = BuildCellInspector(root);
  editor->propertyPanel = BuildPropertyPanel(root);
  editor->textPanel = BuildTextPanel(root);
  editor->powerInfoPopup = BuildPowerInfoPopup(root);
  // The pointer's ray finds the pointed cell on this surface, just below the tiles.
  GameObject* surface = Child("Placement Surface", root);
  // RegisterEditorContent gives this layer number its name, so a search for the layer by name
  // depends on that call.
  surface->SetLayer(kPlacementSurfaceLayer);
  surface->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
  // The surface has a collider and no renderer, so it can be hit but not seen. It reaches far
  // along x and z and is only one unit high, so pointing at a spot without a tile still gives a
  // hit.
  surface->AddComponent<engine::Collider>()->size = {100000.0f, 1.0f, 100000.0f};
  editor->objectPrefabs = ObjectItemPrefabs();
  // This finds the marker only if RegisterEditorContent has already run.
  editor->hoverMarkerPrefab = engine::PrefabRegistry::Find(kHoverMarkerPrefab);
  return editor;
}

void RegisterEditorContent() {
  // Two constants share one name: the unqualified one is the layer number of this namespace, the
  // gamecore one is the name given to it.
  engine::Layers::SetLayerName(kPlacementSurfaceLayer, gamecore::kPlacementSurfaceLayer);
  engine::PrefabRegistry::Register(kHoverMarkerPrefab, [] {
    GameObject* root = GameObject::Create("Hover Marker");
    auto* face = root->AddComponent<engine::MeshRenderer>();
    face->outline = CellHexagon(20.0f);
    // The half alpha is meant to let the cell under the marker show through.
    face->color = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    return root;
  });
}

}  // namespace content
