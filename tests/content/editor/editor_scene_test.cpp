// Tests of the edit-content scene: the editor with every reference set, the palette buttons of
// every category, the panels closed, the hover marker's prefab.
#include "content/editor/editor_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_property_panel.h"
#include "gamecore/editor/editor_text_edit_panel.h"
#include "gamecore/editor/editor_value_button.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/level_goal_widget.h"
#include "gamecore/editor/marker_link_section.h"
#include "gamecore/editor/modifier_parameter_widget.h"
#include "gamecore/editor/palette_item_button.h"
#include "gamecore/editor/play_mode_selector.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "gamecore/foundation/localization.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

using gamecore::LevelEditorController;
namespace names = gamecore::editor_names;

// Checks the edit-content scene from two sides: the object references that content fills in, and
// the texts the editor shows. The first test loads the scene, steps a frame and goes through the
// controller's singleton to its panels, tabs and palette buttons. The hover marker is instantiated
// straight from the prefab registry, so that test needs no scene. The text test loads no scene
// either: it gathers keys and finished texts from the editor's name tables and static functions
// and looks for gaps in the English table.
class EditorSceneTest : public gamecore::testing::GameTest {};

TEST_F(EditorSceneTest, TheSceneHoldsTheEditorWithEveryReferenceSet) {
  engine::SceneManager::LoadSceneAsync(kEditContentScene);
  // The load is asynchronous, so a frame has to run before the controller's instance is asked for.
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
  // This is an ASSERT because the next lines dereference the popup. It has to exist with its parts
  // set while its object is still inactive.
  ASSERT_NE(editor->powerInfoPopup.Get(), nullptr);
  EXPECT_FALSE(editor->powerInfoPopup->GetGameObject().ActiveSelf());
  EXPECT_TRUE(editor->powerInfoPopup->icon && editor->powerInfoPopup->titleText && editor->powerInfoPopup->descriptionText);

  // Both sizes are asserted first because the loop indexes tabs and panels with the same c.
  // Position is the link between them: tab 2 belongs to panel 2.
  ASSERT_EQ(editor->categoryTabs.size(), 6u);
  ASSERT_EQ(editor->itemPanels.size(), 6u);
  for (std::size_t c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    // A tab's value must equal its position, so reordering the tabs without renumbering them fails
    // here.
    EXPECT_EQ(editor->categoryTabs[c]->value, static_cast<int>(c));
    EXPECT_TRUE(editor->categoryTabs[c]->label && editor->categoryTabs[c]->selectedState);
    const auto buttons = editor->itemPanels[c]->GetComponentsInChildren<gamecore::PaletteItemButton>(true);
    ASSERT_FALSE(buttons.empty());
    // The order of the buttons under a panel matters: the first and last must carry the ids listed
    // for this category. Ids in between are not compared, but every button needs its selection
    // marker.
    EXPECT_EQ(buttons.front()->itemId, names::kFirstItem[c]);
    EXPECT_EQ(buttons.back()->itemId, names::kLastItem[c]);
    for (auto* button : buttons) EXPECT_TRUE(button->selectionMarker);
  }
  // Panels start closed; their rows are set.
  EXPECT_FALSE(editor->levelSettingsPanel->ActiveSelf());
  EXPECT_FALSE(editor->cellInspector->GetGameObject().ActiveSelf());
  // The property panel is inactive, yet its rows must already be assigned, so the references
  // cannot depend on the panel having been opened once.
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
  // The magnitude is the corner's distance from the outline's own origin, so the size is checked
  // whichever way the hexagon is turned. A corner at 20.0005 passes and one at 20.002 fails.
  EXPECT_NEAR(renderer->outline[0].Magnitude(), 20.0f, 0.001f);
}

// Every fixed label, caption and option text the editor shows reads as English, never as its key.
TEST_F(EditorSceneTest, EveryEditorTextHasAnEnglishText) {
  using gamecore::Localization;
  // The language is set before any lookup, because the table checks and the built texts below both
  // depend on the current language.
  Localization::SetLanguage("en");
  std::vector<std::string> keys;
  // The generic parameter lets one lambda take key arrays of different lengths as well as the
  // vector of single keys further down.
  auto add = [&keys](const auto& list) {
    for (const char* key : list) keys.emplace_back(key);
  };
  add(names::kCategoryNameKeys);
  add(names::kPropertyLabelKeys);
  add(names::kTextLabelKeys);
  add(names::kListRowLabelKeys);
  add(names::kMarkerSectionLabelKeys);
  add(names::kTriggerSectionLabelKeys);
  add(names::kInspectorLabelKeys);
  add(names::kSettingsLabelKeys);
  add(names::kGoalLabelKeys);
  add(names::kUnlockLabelKeys);
  add(names::kUnlockModeKeys);
  add(std::vector<const char*>{names::kCaptionAKey, names::kCaptionBKey, names::kInspectTileKey,
                               names::kInspectObjectKey, names::kSideMenuTitleKey, names::kRadialCancelKey,
                               names::kPlayModeHeadingKey, names::kModifierLabelKey, names::kModifierNoneKey});
  // The range is inclusive, so 506 ids are tried. An id without a caption gives an empty key and
  // is skipped; gaps in the numbering therefore do not count as missing texts.
  for (int item = 0; item <= 505; ++item) {
    const std::string key = gamecore::PaletteItemButton::CaptionKey(item);
    if (!key.empty()) keys.push_back(key);
  }
  // Failures are collected rather than asserted one by one, so a single run lists every missing
  // key and text together.
  std::vector<std::string> missing;
  for (const std::string& key : keys) {
    if (!Localization::CurrentTable().Contains(key)) missing.push_back(key);
  }
  // Texts built from a key pattern: none may come back as the key it was looked up by.
  std::vector<std::string> built;
  // These functions return the finished text and not the key, so the table cannot be asked
  // directly. The loops and the trigger text give 9 + 18 + 12 + 6 + 4 + 1 = 50 texts. A new kind
  // or option is covered only once the matching bound is raised.
  for (int kind = 0; kind < 9; ++kind) built.push_back(LevelEditorController::SideCaption(kind));
  for (int i = 0; i < 9; ++i) {
    built.push_back(gamecore::ModifierParameterWidget::NameOf(i));
    built.push_back(gamecore::ModifierParameterWidget::DescriptionOf(i));
  }
  for (int i = 0; i < 4; ++i) {
    built.push_back(gamecore::LevelGoalWidget::TypeOptionText(i));
    built.push_back(gamecore::LevelGoalWidget::TypeDescriptionText(i));
    built.push_back(gamecore::LevelGoalWidget::VariantOptionText(i));
  }
  for (int i = 0; i < 3; ++i) {
    built.push_back(gamecore::MarkerLinkSection::KindOptionText(i));
    built.push_back(gamecore::MarkerLinkSection::KindDescriptionText(i));
  }
  for (int i = 0; i < 2; ++i) {
    built.push_back(gamecore::PlayModeSelector::ModeOptionText(i));
    built.push_back(gamecore::PlayModeSelector::ModeDescriptionText(i));
  }
  built.push_back(gamecore::CellInspectorSection::TriggerText(3));
  for (const std::string& text : built) {
    // A failed lookup is recognised by its result: an empty text, or one that still starts with
    // the key prefix "editor.". "Trigger 3" passes, while a text such as "editor.something" is
    // reported.
    if (text.empty() || text.starts_with("editor.")) missing.push_back(text);
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  // The prefix check cannot tell whether the number was put into the pattern, so one result is
  // compared in full.
  EXPECT_EQ(gamecore::CellInspectorSection::TriggerText(3), "Trigger 3");
}

}  // namespace
}  // namespace content
