// The level editor's lifecycle, palette, prompts and per-frame input table.
#include "gamecore/editor/level_editor_controller.h"

#include <span>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/events/delegate.h"
#include "engine/render/camera.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/turnable_board_object.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_property_panel.h"
#include "gamecore/editor/editor_text_edit_panel.h"
#include "gamecore/editor/editor_value_button.h"
#include "gamecore/editor/palette_item_button.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

namespace names = editor_names;

namespace {

using B = LogicalButton;
using K = engine::Key;

// The input table relies on this query leaving the press in place: a West press that fails the
// inspect row is asked for again by the side menu row, and the erase row asks for Delete twice.
bool Pressed(B button) { return InputState::TryConsumePress(button, false); }
bool KeyPressed(K key) { return InputState::TryConsumeKeyPress(key, false); }

// An unset reference or a destroyed object is skipped, so callers can pass scene references
// without testing them first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

bool IsGameplayOnTop() { return InputContextStack::GetCurrent() == InputContext::Gameplay; }

// The hundreds of an item id are its category: 300 / 100 = 3 and 410 / 100 = 4. Division truncates
// toward zero, so -1 gives 0, not a negative category.
int CategoryOf(std::int32_t item) { return item / 100; }

// Built in one place so that Add in OnEnable and Remove in OnDisable name the same object and
// method.
engine::Delegate<void()> TextsListener(LevelEditorController* self) {
  return engine::Delegate<void()>::Member<&LevelEditorController::RefreshTexts>(self);
}
engine::Delegate<void()> IconsListener(LevelEditorController* self) {
  return engine::Delegate<void()>::Member<&LevelEditorController::RefreshPromptIcons>(self);
}

}  // namespace

// --- lifecycle ---

void LevelEditorController::OnEnable() {
  // The claim is given back in OnDestroy, not in OnDisable, so a disabled editor does not release
  // it.
  engine::SceneInstance<LevelEditorController>::Claim(this);
  // Each enable puts the generator back to the same fixed state.
  XorShiftRandom::SetState(names::kEditorRandomState);
  GlobalEvents::LanguageChanged().Add(TextsListener(this));
  ControlsSettingsPanel::ControlsChanged().Add(IconsListener(this));
  // The two events report later changes only, so the current texts and icons are set once by hand.
  RefreshTexts();
  RefreshPromptIcons();
}

void LevelEditorController::OnDisable() {
  GlobalEvents::LanguageChanged().Remove(TextsListener(this));
  ControlsSettingsPanel::ControlsChanged().Remove(IconsListener(this));
  // The marker is an object the editor instantiated itself. After a new enable, EnsureHoverMarker
  // makes another one when the next cell is shown.
  if (engine::GameObject* marker = hoverMarker.Get()) engine::Runtime::Current().Destroy(marker);
}

void LevelEditorController::OnDestroy() { engine::SceneInstance<LevelEditorController>::Release(this); }

void LevelEditorController::Start() {
  // The editor's scene loads before the level's: only a session already editing a layout has
  // one to show (opening a layout later runs the same two steps).
  const SessionController* session = SessionController::Instance();
  if (session == nullptr || !session->IsEditing()) return;
  // The declared defaults pair category 5 with item 300, which belongs to category 3 by its
  // number. This call replaces the item with the first one on panel 5, provided that panel has a
  // button.
  RefreshCategory();
  // Without a name there is no read, hasThumbnail stays false and CheckLevel reports NoThumbnail.
  if (auto name = LayoutNames::NameFor(session->editedLayout.levelId, LayoutFile::Thumbnail)) {
    PlatformServices::ReadCloudBytes(*name, ThumbnailReceiver());
  }
}

void LevelEditorController::OnThumbnailBytes(const std::optional<std::vector<std::uint8_t>>& bytes) {
  // Presence alone counts: an empty byte vector still sets the flag, and a later read without a
  // value clears it again.
  hasThumbnail = bytes.has_value();
}

std::function<void(const std::optional<std::vector<std::uint8_t>>&)> LevelEditorController::ThumbnailReceiver() {
  // The read may finish after the editor is gone. The callback therefore holds a reference it can
  // test, not a bare this, and drops the bytes if the editor no longer lives.
  engine::Ref<LevelEditorController> self(this);
  return [self](const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (LevelEditorController* live = self.Get()) live->OnThumbnailBytes(bytes);
  };
}

// --- palette ---

void LevelEditorController::PreviousCategory() {
  // Wraps below zero: from category 0 the step goes to kCategoryCount - 1, and a negative value is
  // brought back to the same place.
  category = category <= 0 ? names::kCategoryCount - 1 : category - 1;
  RefreshCategory();
}

void LevelEditorController::NextCategory() {
  category = category >= names::kCategoryCount - 1 ? 0 : category + 1;
  RefreshCategory();
}

void LevelEditorController::SelectCategory(std::int32_t value) {
  category = value;
  RefreshCategory();
}

// Tabs are matched by their own value, panels by their index in itemPanels. A change of category
// also discards the chosen item in favour of the new panel's first button, then RefreshItems marks
// it and rebuilds the preview. A category outside the panels hides them all and keeps the item.
void LevelEditorController::RefreshCategory() {
  for (const auto& tab : categoryTabs) {
    EditorValueButton* live = tab.Get();
    if (live != nullptr) SetActive(live->selectedState, live->value == category);
  }
  for (std::size_t i = 0; i < itemPanels.size(); ++i) SetActive(itemPanels[i], static_cast<int>(i) == category);
  if (category >= 0 && static_cast<std::size_t>(category) < itemPanels.size()) {
    if (engine::GameObject* panel = itemPanels[static_cast<std::size_t>(category)].Get()) {
      if (const PaletteItemButton* first = panel->GetComponentInChildren<PaletteItemButton>()) {
        selectedItem = first->itemId;
      }
    }
  }
  RefreshItems();
}

// Steps within the item's own category, taken from its id and not from the category field, so 503
// gives 502 and the first item wraps to the last. Ids outside the table just count down without
// wrapping. NextItemOf mirrors this.
std::int32_t LevelEditorController::PreviousItemOf(std::int32_t item) {
  const int c = CategoryOf(item);
  if (c < 0 || c >= names::kCategoryCount) return item - 1;
  const int first = names::kFirstItem[static_cast<std::size_t>(c)];
  const int last = names::kLastItem[static_cast<std::size_t>(c)];
  if (item == first) return last;
  return item - 1;
}

std::int32_t LevelEditorController::NextItemOf(std::int32_t item) {
  const int c = CategoryOf(item);
  if (c < 0 || c >= names::kCategoryCount) return item + 1;
  const int first = names::kFirstItem[static_cast<std::size_t>(c)];
  const int last = names::kLastItem[static_cast<std::size_t>(c)];
  if (item == last) return first;
  return item + 1;
}

void LevelEditorController::PreviousItem() {
  selectedItem = PreviousItemOf(selectedItem);
  RefreshItems();
}

void LevelEditorController::NextItem() {
  selectedItem = NextItemOf(selectedItem);
  RefreshItems();
}

void LevelEditorController::SelectItem(std::int32_t value) {
  selectedItem = value;
  RefreshItems();
}

// Marks are set on the buttons of the current panel only, since the others are hidden. The preview
// is rebuilt even when the panel is missing, and from the identity rotation, so a turn given to
// the earlier preview is not passed on.
void LevelEditorController::RefreshItems() {
  if (category >= 0 && static_cast<std::size_t>(category) < itemPanels.size()) {
    if (engine::GameObject* panel = itemPanels[static_cast<std::size_t>(category)].Get()) {
      for (PaletteItemButton* button : panel->GetComponentsInChildren<PaletteItemButton>()) {
        SetActive(button->selectionMarker, button->itemId == selectedItem);
      }
    }
  }
  RebuildCursorPreview(engine::Quaternion::Identity());
}

// --- panels and prompts ---

void LevelEditorController::HideHud() {
  SetActive(hudGroupA, false);
  SetActive(hudGroupB, false);
}

void LevelEditorController::ShowHud() {
  SetActive(hudGroupA, true);
  SetActive(hudGroupB, true);
}

void LevelEditorController::OpenSettingsPanel() {
  SetActive(levelSettingsPanel, true);
  HideHud();
}

// The contexts are distinct, so at most one panel is chosen; for another context, or a panel that
// is gone, nothing happens. The HUD stays hidden here, as bringing it back is the job of ShowHud.
void LevelEditorController::ClosePanelFor(std::int32_t context) {
  engine::GameObject* panel = nullptr;
  if (context == InputContext::EditorSettings) panel = levelSettingsPanel.Get();
  if (context == InputContext::CellInspector && cellInspector.Get() != nullptr) panel = &cellInspector->GetGameObject();
  if (context == InputContext::PropertyPanel && propertyPanel.Get() != nullptr) panel = &propertyPanel->GetGameObject();
  if (context == InputContext::TextPanel && textPanel.Get() != nullptr) panel = &textPanel->GetGameObject();
  if (panel != nullptr) panel->SetActive(false);
}

void LevelEditorController::InspectTile(HexTile* tile) {
  const engine::GameObject* prompt = inspectPrompt.Get();
  // Update sets this prompt from CanInspect earlier in the same frame, so a hidden prompt means
  // the cell allows no inspection and the call is ignored.
  if (prompt == nullptr || !prompt->ActiveInHierarchy()) return;
  HideHud();
  if (tile == nullptr) return;
  // Kind 6 has the property panel; the other kinds share the cell inspector.
  if (tile->kind == 6) {
    if (EditorPropertyPanel* panel = propertyPanel.Get()) {
      panel->GetGameObject().SetActive(true);
      panel->Setup(tile);
    }
  } else if (CellInspectorPanel* panel = cellInspector.Get()) {
    panel->GetGameObject().SetActive(true);
    panel->SetTarget(tile);
  }
}

void LevelEditorController::EditObjectText(BoardObject* object) {
  const engine::GameObject* prompt = inspectPrompt.Get();
  if (prompt == nullptr || !prompt->ActiveInHierarchy()) return;
  HideHud();
  if (EditorTextEditPanel* panel = textPanel.Get()) {
    panel->GetGameObject().SetActive(true);
    panel->Setup(object);
  }
}

void LevelEditorController::RefreshTexts() {
  // Tab i takes name key i. The loop ends at the shorter of the two lists, so extra tabs keep
  // their label and missing tabs are no error.
  for (std::size_t i = 0; i < categoryTabs.size() && i < static_cast<std::size_t>(names::kCategoryCount); ++i) {
    EditorValueButton* tab = categoryTabs[i].Get();
    engine::ui::Text* label = tab != nullptr ? tab->label.Get() : nullptr;
    if (label != nullptr) label->SetText(Localization::Get(names::kCategoryNameKeys[i]));
  }
  if (engine::ui::Text* text = captionA.Get()) text->SetText(Localization::Get(names::kCaptionAKey));
  if (engine::ui::Text* text = captionB.Get()) text->SetText(Localization::Get(names::kCaptionBKey));
}

void LevelEditorController::RefreshPromptIcons() {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  if (icons == nullptr) return;
  const bool pad = InputMode::IsGamepadMode();
  // The pad looks its icon up by button id, the keyboard by the key's number, so each prompt has
  // to supply both.
  const auto icon = [&](const engine::Ref<engine::ui::Image>& image, int button, K key) {
    engine::ui::Image* live = image.Get();
    if (live == nullptr) return;
    live->SetSprite(pad ? icons->IconForButton(InputPlayer::First, button)
                        : icons->IconForControlIndex(static_cast<int>(key)));
  };
  icon(settingsPromptIcon, static_cast<int>(B::North), K::Tab);
  icon(inspectPromptIcon, static_cast<int>(B::West), K::C);
  // The pad button is asked from CoreHelpers, as in the erase row of RunInputTable, so the icon
  // and the input agree.
  icon(erasePromptIcon, CoreHelpers::CancelButtonId(), K::Delete);
  // Inspect and side menu share West on the pad. The RightTrigger icon beside this one tells them
  // apart and is therefore shown in gamepad mode only.
  icon(sideMenuPromptIcon, static_cast<int>(B::West), K::F);
  if (engine::ui::Image* modifier = sideMenuModifierIcon.Get()) {
    modifier->SetSprite(icons->IconForButton(InputPlayer::First, static_cast<int>(B::RightTrigger)));
    modifier->GetGameObject().SetActive(pad);
  }
}

void LevelEditorController::EnsureHoverMarker() {
  // Safe to call every frame: a live marker is kept, and without a valid prefab there is simply no
  // marker.
  if (hoverMarker.Get() != nullptr || !hoverMarkerPrefab.IsValid()) return;
  hoverMarker = engine::Instantiate(hoverMarkerPrefab);
}

void LevelEditorController::UpdateHoverMarker(HexCell cell) {
  EnsureHoverMarker();
  if (engine::GameObject* marker = hoverMarker.Get()) {
    marker->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
  }
}

void LevelEditorController::PlayClick() {
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* pool = SfxPool::Instance();
  if (hub != nullptr && pool != nullptr) pool->Play2D(hub->uiConfirm);
}

// --- the frame ---

void LevelEditorController::Update() {
  const CameraRig* rig = CameraRig::Instance();
  // Without a rig or camera the frame ends before the prompts are touched, so they keep their last
  // state and no input is read.
  if (rig == nullptr) return;
  const engine::Camera* camera = rig->Camera.Get();
  if (camera == nullptr) return;

  engine::Vector3 screenPoint;
  if (InputMode::IsGamepadMode()) {
    // The pad has no pointer, so it aims with the middle of the screen: 1920 by 1080 gives (960,
    // 540).
    screenPoint = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                   static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
  } else if (const SoftwareCursor* cursor = SoftwareCursor::Instance()) {
    screenPoint = cursor->GetPosition();
  }
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const int layer = engine::Layers::NameToLayer(kPlacementSurfaceLayer);
  // A layer number becomes one bit, so layer 8 gives 256. An unknown layer is negative and must
  // not be shifted; mask 0 selects no layer instead.
  const int mask = layer >= 0 ? 1 << layer : 0;
  // A miss leaves the buffer's entry as it was: the last cell stays in use.
  engine::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(rayBuffer), names::kRayDistance, mask,
                                   engine::QueryTriggerInteraction::UseGlobal);
  const HexCell cell = HexGridRegistry::WorldToCellPacked(rayBuffer[0].point);
  HexTile* tile = HexGridRegistry::TileAt(cell).Get();
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();

  const bool on = IsGameplayOnTop();
  // CanEditSides does not look at the input context itself, so the test of on is what hides its
  // prompt under an open panel.
  SetActive(erasePrompt, on && CanErase(tile, object));
  SetActive(inspectPrompt, on && CanInspect(tile, object));
  SetActive(sideMenuPrompt, on && CanEditSides(tile));
  if (engine::ui::Text* label = inspectPromptLabel.Get()) {
    label->SetText(Localization::Get(HasCellInspector(tile) ? names::kInspectTileKey : names::kInspectObjectKey));
  }
  const bool pad = InputMode::IsGamepadMode();
  SetActive(gamepadHintA, pad);
  SetActive(gamepadHintB, pad);
  // Placed after the prompts so that they are switched off when another context takes over, while
  // the table, the hover marker and turning stand still.
  if (!on) return;

  RunInputTable(cell, tile, object);
}

// One chain, so at most one row runs in a frame and the earlier row wins. A row whose press
// matches ends the chain even when the cell refuses the action: C over an empty cell does nothing,
// and a Delete in the same frame is not looked at.
void LevelEditorController::RunInputTable(HexCell cell, HexTile* tile, BoardObject* object) {
  // A row may end the editor's life, so this reference is tested before the object is used again.
  engine::Ref<LevelEditorController> self(this);
  if (Pressed(B::LeftTrigger)) {
    PreviousCategory();
    PlayClick();
  } else if (Pressed(B::RightTrigger)) {
    NextCategory();
    PlayClick();
  } else if (Pressed(B::DpadLeft)) {
    PreviousItem();
    PlayClick();
  } else if (Pressed(B::DpadRight)) {
    NextItem();
    PlayClick();
  } else if (int digit = 0; [&] {
               for (int i = 0; i < names::kCategoryCount; ++i) {
                 // Relies on the digit keys being numbered consecutively: Digit3 is Digit1 + 2 and
                 // selects category 2. With several digits pressed the lowest wins.
                 if (KeyPressed(static_cast<K>(static_cast<int>(K::Digit1) + i))) {
                   digit = i;
                   return true;
                 }
               }
               return false;
             }()) {
    SelectCategory(digit);
    PlayClick();
  } else if (KeyPressed(K::Tab) || Pressed(B::North)) {
    OpenSettingsPanel();
    PlayClick();
  } else if (KeyPressed(K::C) || (Pressed(B::West) && !InputState::IsHeld(B::RightTrigger))) {
    if (CanInspect(tile, object)) {
      if (HasCellInspector(tile)) {
        InspectTile(tile);
      } else {
        EditObjectText(object);
      }
      PlayClick();
    }
  } else if (KeyPressed(K::F) || Pressed(B::West)) {
    // West alone is taken by the row above, so on the pad this row is reached only with
    // RightTrigger held. The frame in which the trigger itself goes down belongs to NextCategory.
    if (CanEditSides(tile)) {
      OpenSideMenu(tile);
      PlayClick();
    }
  } else if (KeyPressed(K::Delete) || Pressed(static_cast<B>(CoreHelpers::CancelButtonId()))) {
    if (CanErase(tile, object)) {
      // The press is used up only once the erase is certain; over a cell that cannot be erased it
      // stays available.
      if (KeyPressed(K::Delete)) {
        InputState::ConsumeKeyPress(K::Delete);
      } else {
        InputState::ConsumePress(static_cast<B>(CoreHelpers::CancelButtonId()));
      }
      EraseAtCell(cell);
      PlayClick();
    }
  } else if (InputState::IsKeyHeld(K::LeftCtrl) && KeyPressed(K::E)) {
    ExportLayout();
    // E is also a turn binding: the export's press turns nothing.
    if (self.Get() != nullptr) RunTail(cell, tile, object, false);
    return;
  }
  if (self.Get() == nullptr) return;
  // The row may have removed what the cell held.
  tile = HexGridRegistry::TileAt(cell).Get();
  object = HexGridRegistry::ObjectAt(cell).Get();
  RunTail(cell, tile, object, true);
}

// Picks one thing to turn: the tile on the cell first, then in category 1 the held preview,
// otherwise the board object. Each case returns, so one input never turns two things.
void LevelEditorController::RunTail(HexCell cell, HexTile* tile, BoardObject* object, bool turnAllowed) {
  UpdateHoverMarker(cell);
  if (!turnAllowed) return;
  const std::int32_t steps = PlacementController::ReadRotateInput();
  if (steps == 0) return;
  if (InputState::IsMouseHeld(MouseButtonId::Right)) return;
  PlacementController* placement = PlacementController::Instance();
  if (placement == nullptr) return;
  if (tile != nullptr) {
    if (tile->kind == 6) {
      // The group turns as a whole, so the single tile is left alone and the layout is not marked
      // as changed here.
      placement->RotateHeldGroup(steps);
      return;
    }
    const bool held = HexTile::IsHeld(tile);
    // Kinds 1, 2 and 5 turn only while held; once on the board they keep their rotation.
    if ((tile->kind == 1 || tile->kind == 2 || tile->kind == 5) && !held) return;
    PlacementController::RotateBySteps(tile->GetTransform(), steps, engine::Space::Self);
    // A turned board tile is a change of the layout (its rotation is saved).
    if (!held) SetDirty();
    return;
  }
  if (category == 1) {
    engine::GameObject* preview = singlePreview.Get();
    // The preview is not part of the layout yet, so turning it does not set the dirty flag.
    if (preview != nullptr && preview->GetComponent<TurnableBoardObject>() != nullptr) {
      PlacementController::RotateBySteps(preview->GetTransform(), steps, engine::Space::Self);
    }
    return;
  }
  if (object != nullptr && object->GetGameObject().GetComponent<TurnableBoardObject>() != nullptr) {
    PlacementController::RotateBySteps(object->GetTransform(), steps, engine::Space::Self);
    SetDirty();
  }
}

}  // namespace gamecore
