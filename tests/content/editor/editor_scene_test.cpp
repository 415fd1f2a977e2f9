// Tests of the edit-content scene: the editor with every reference set, the palette buttons of
// every category, the panels closed, the hover marker's prefab.
#include "content/editor/editor_scene.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_property_panel.h"
#include "gamecore/editor/editor_text_edit_panel.h"
#include "gamecore/editor/editor_value_button.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/palette_item_button.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

using gamecore::LevelEditorController;
namespace names = gamecore::editor_names;

class EditorSceneTest : public gamecore::testing::GameTest {};

TEST_F(EditorSceneTest, TheSceneHoldsTheEditorWithEveryReferenceSet) {
  engine::SceneManager::LoadSceneAsync(kEditContentScene);
  StepFrames(1);
  LevelEditorController* editor = LevelEditorController::Instance();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->hudGroupA && editor->hudGroupB && editor->gamepadHintA && editor->gamepadHintB);
  EXPECT_TRUE(editor->settingsPromptIcon && editor->levelSettingsPanel && editor->radialMenu);
  EXPECT_TRUE(editor->cellInspector && editor->propertyPanel && editor->textPanel);
  EXPECT_TRUE(editor->inspectPrompt && editor->inspectPromptIcon && editor->inspectPromptLabel);
  EXPECT_TRUE(editor->sideMenuPrompt && editor->sideMenuModifierIcon && editor->sideMenuPromptIcon && editor->captionB);
  EXPECT_TRUE(editor->erasePrompt && editor->erasePromptIcon && editor->captionA);
  for (const auto& prefab : editor->objectPrefabs) EXPECT_TRUE(prefab.IsValid());
  EXPECT_TRUE(editor->hoverMarkerPrefab.IsValid());

  ASSERT_EQ(editor->categoryTabs.size(), 6u);
  ASSERT_EQ(editor->itemPanels.size(), 6u);
  for (std::size_t c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(editor->categoryTabs[c]->value, static_cast<int>(c));
    EXPECT_TRUE(editor->categoryTabs[c]->label && editor->categoryTabs[c]->selectedState);
    const auto buttons = editor->itemPanels[c]->GetComponentsInChildren<gamecore::PaletteItemButton>(true);
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.front()->itemId, names::kFirstItem[c]);
    EXPECT_EQ(buttons.back()->itemId, names::kLastItem[c]);
    for (auto* button : buttons) EXPECT_TRUE(button->selectionMarker);
  }
  // Panels start closed; their rows are set.
  EXPECT_FALSE(editor->levelSettingsPanel->ActiveSelf());
  EXPECT_FALSE(editor->cellInspector->GetGameObject().ActiveSelf());
  const auto* property = editor->propertyPanel.Get();
  EXPECT_FALSE(property->GetGameObject().ActiveSelf());
  EXPECT_TRUE(property->nameField && property->levelStepper && property->attachmentRow && property->triggerSection &&
              property->markerList);
  const auto* text = editor->textPanel.Get();
  EXPECT_FALSE(text->GetGameObject().ActiveSelf());
  EXPECT_TRUE(text->groupNameField && text->infoTextField && text->indicatorObject && text->visualRow &&
              text->triggerSection && text->markerList);
  // Without a session editing a layout, its start builds nothing.
  EXPECT_EQ(editor->singlePreview.Get(), nullptr);
}

TEST_F(EditorSceneTest, TheHoverMarkerShowsACellSizedHexagon) {
  engine::GameObject* marker = engine::Instantiate(engine::PrefabRegistry::Find(kHoverMarkerPrefab));
  auto* renderer = marker->GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->outline.size(), 6u);
  EXPECT_NEAR(renderer->outline[0].Magnitude(), 20.0f, 0.001f);
}

}  // namespace
}  // namespace content
