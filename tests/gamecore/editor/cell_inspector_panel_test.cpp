/*
 * Drives the cell inspector through its own widgets and checks what reaches the inspected tile.
 * Each test opens the panel with the fixture's Inspect, which activates it and then sets the
 * target, and reads the result from the tile's components, the input context and the editor's
 * dirty flag.
 */
#include "gamecore/editor/cell_inspector_panel.h"

#include <gtest/gtest.h>

#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "tests/gamecore/editor/editor_marker_fixture.h"

namespace gamecore::testing {
namespace {

class CellInspectorPanelTest : public EditorMarkerTest {
 public:
  // Kind 8 is the tile kind for which the inspector shows its power section.
  HexTile* PowerTile(HexCell cell, int kind) {
    HexTile* tile = TileOn(cell, 8);
    TilePowerKind14::AddPowerComponent(tile->GetGameObject(), kind);
    return tile;
  }
};

TEST_F(CellInspectorPanelTest, OpeningPushesItsContextShowsTheRowsAndClosingGivesBackTheHud) {
  CellInspectorPanel* panel = Inspect(marked);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::CellInspector);
  EXPECT_FALSE(panel->powerSection->ActiveSelf());
  EXPECT_TRUE(panel->sectionObject->ActiveSelf());
  EXPECT_TRUE(panel->attachmentRow->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel->triggerSection->GetGameObject().ActiveSelf());
  EXPECT_EQ(panel->powerStepper->Options.size(), 16u);
  // The stepper is hidden here but can still be set from code, so the change itself has to check
  // the tile.
  panel->powerStepper->SetIndex(3);  // not a power tile: nothing
  EXPECT_EQ(marked->GetGameObject().GetComponent<TilePowerBase>(), nullptr);
  EXPECT_FALSE(editor->IsDirty());
  panel->GetGameObject().SetActive(false);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  EXPECT_TRUE(editor->hudGroupA->ActiveSelf());
}

TEST_F(CellInspectorPanelTest, APowerTileAfterAnotherKindGetsANewPowerOfItsOwnKindAndAChangeReplacesIt) {
  HexTile* first = PowerTile({-3, 3}, 2);
  HexTile* second = PowerTile({3, 3}, 5);
  Inspect(first);
  editor->ClearDirty();
  // A handle, so that it reads null once the component is gone; no frame runs before that check,
  // so the swap happens inside Inspect.
  const engine::Ref<TilePowerBase> before = second->GetGameObject().GetComponent<TilePowerBase>();
  CellInspectorPanel* panel = Inspect(second);
  EXPECT_TRUE(panel->powerSection->ActiveSelf());
  TilePowerBase* now = second->GetGameObject().GetComponent<TilePowerBase>();
  EXPECT_EQ(before.Get(), nullptr);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GetKind(), 5);
  EXPECT_TRUE(editor->IsDirty());
  // Option indexes start at 0 and kinds at 1, so index 10 gives kind 11.
  panel->powerStepper->SetIndex(10);
  EXPECT_EQ(second->GetGameObject().GetComponents<TilePowerBase>().size(), 1u);
  EXPECT_EQ(second->GetGameObject().GetComponent<TilePowerBase>()->GetKind(), 11);
}

TEST_F(CellInspectorPanelTest, TheAttachmentToggleDestroysAndRemakesAttachmentA) {
  // The hub needs a registered prefab, or there would be nothing to make the attachment from.
  engine::PrefabRegistry::Register("Test/AttachmentA", [] { return engine::GameObject::Create("Attachment A"); });
  AssetReferenceHub::Instance()->attachmentPrefabA = engine::PrefabRegistry::Find("Test/AttachmentA");
  marked->attachmentA = true;
  marked->ShowAttachmentA();
  const engine::Ref<engine::GameObject> first = marked->attachmentAInstance;
  CellInspectorPanel* panel = Inspect(marked);
  EXPECT_TRUE(panel->attachmentToggle->IsOn());
  panel->attachmentToggle->SetIsOn(false);
  // The old instance is checked after a frame, the new one below right after the toggle.
  Frame();
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_FALSE(marked->attachmentA);
  panel->attachmentToggle->SetIsOn(true);
  EXPECT_NE(marked->attachmentAInstance.Get(), nullptr);
  EXPECT_TRUE(editor->IsDirty());
}

}  // namespace
}  // namespace gamecore::testing
