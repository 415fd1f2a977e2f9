// The boost-building panel of the level editor.
#include "gamecore/editor/editor_property_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/events/delegate.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/editor_text.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/level_settings_panel.h"
#include "gamecore/editor/marker_link_list.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/widgets/navigation_linker.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;

// Start adds and OnDestroy removes a delegate built here, so both name the same method and object.
// Building them differently would leave the listener registered after the panel is gone.
engine::Delegate<void()> TextsListener(EditorPropertyPanel* self) {
  return engine::Delegate<void()>::Member<&EditorPropertyPanel::RefreshTexts>(self);
}

}  // namespace

// Whole groups of six count and a remainder is dropped: 18 parts give "1", "2" and "3", 13 parts
// give "1" and "2", and 5 parts still give "1".
std::vector<std::string> EditorPropertyPanel::LevelOptions(std::size_t parts) {
  // Six parts make one building; a board with fewer (one replaced, a hand-made layout) still
  // gets one option, so the stepper always has one to show.
  const std::size_t count = std::max<std::size_t>(1, parts / 6);
  std::vector<std::string> options;
  for (std::size_t i = 1; i <= count; ++i) options.push_back(std::to_string(i));
  return options;
}

void EditorPropertyPanel::Start() {
  RefreshTexts();
  // Registered until OnDestroy, not just while enabled, so a language change also reaches a closed
  // panel.
  GlobalEvents::LanguageChanged().Add(TextsListener(this));
}

void EditorPropertyPanel::OnDestroy() { GlobalEvents::LanguageChanged().Remove(TextsListener(this)); }

void EditorPropertyPanel::OnEnable() { InputContextStack::Push(InputContext::PropertyPanel); }

// Undoes OnEnable's push and brings the HUD back. The editor is looked up each time and may be
// null.
void EditorPropertyPanel::OnDisable() {
  InputContextStack::PopIfTop(InputContext::PropertyPanel);
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->ShowHud();
}

void EditorPropertyPanel::RefreshTexts() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (engine::ui::Text* label = labels[i].Get()) label->SetText(Localization::Get(editor_names::kPropertyLabelKeys[i]));
  }
}

// Rebuilds buildingParts from the tile's connected group, then fills the name, the level and the
// rows from it. The parts come first because both edit handlers work on that list.
void EditorPropertyPanel::Setup(HexTile* tile) {
  buildingParts.clear();
  for (const auto& member : LevelSettingsPanel::CollectBoostGroup(tile)) {
    HexTile* live = member.Get();
    BoostBuilding* building = live != nullptr ? live->GetGameObject().GetComponentInChildren<BoostBuilding>(true) : nullptr;
    if (building != nullptr) buildingParts.emplace_back(building);
  }
  // The first part stands for the whole building: its name and level are shown, while an edit is
  // written to the other parts too.
  const BoostBuilding* first = buildingParts.empty() ? nullptr : buildingParts.front().Get();

  if (OptionStepper* stepper = levelStepper.Get()) {
    // The options count the parts of all buildings, not just this one, since a level is a place in
    // the order of buildings. With 18 parts the stored levels run from 0 to 2, shown as 1 to 3.
    const std::vector<std::string> options = LevelOptions(BoostBuilding::AllBuildings().size());
    const auto last = static_cast<std::int32_t>(options.size()) - 1;
    // A refill that keeps the index must not leave it outside the shorter list.
    if (stepper->Index > last) stepper->Index = last;
    if (stepper->Index < 0) stepper->Index = 0;
    stepper->SetOptions(options, true);
    if (nameField.Get() != nullptr && first != nullptr) nameField->SetText(first->buildingName);
    const std::int32_t level = first != nullptr ? first->level : 0;
    if (level >= 0 && level <= last) {
      // Should this run OnLevelChanged, old and new level are equal there, so no building changes
      // its level.
      stepper->SetIndex(level);
    } else {
      // A level without an option shows the nearest one and keeps its value until the player
      // steps.
      const bool suppressed = stepper->EventsSuppressed;
      // With three options and a stored level of 5, the stepper shows index 2. An event here would
      // let OnLevelChanged write that 2 into the building. The earlier suppression state is put
      // back afterwards, so a caller's own suppression survives.
      stepper->SetEventsSuppressed(true);
      stepper->SetIndex(std::clamp(level, 0, last));
      stepper->SetEventsSuppressed(suppressed);
    }
  } else if (nameField.Get() != nullptr && first != nullptr) {
    nameField->SetText(first->buildingName);
  }

  if (EditorListRow* row = attachmentRow.Get()) {
    row->GetGameObject().SetActive(true);
    // The null object leaves the tile as the only target for this row and the two sections below.
    row->Setup(tile, nullptr);
  }
  if (CellInspectorSection* section = triggerSection.Get()) {
    section->GetGameObject().SetActive(true);
    section->SetTarget(tile, nullptr);
  }
  if (MarkerLinkList* list = markerList.Get()) {
    list->GetGameObject().SetActive(true);
    list->Setup(tile, nullptr);
  }
  NavigationLinker::LinkVertical(controlList);
  UISelection::Select(nameField.Get(), false);
}

void EditorPropertyPanel::OnNameEdited() {
  const engine::ui::InputField* field = nameField.Get();
  if (field == nullptr) return;
  const std::string text = TrimWhiteSpace(field->Text());
  // Every part carries its own copy of the name, so all are written to keep the building
  // consistent. Parts destroyed since Setup are skipped.
  for (const auto& part : buildingParts) {
    if (BoostBuilding* live = part.Get()) live->buildingName = text;
  }
  MarkDirty();
}

// Moves the building to the chosen level by swapping with whichever building holds it, so levels
// that were distinct stay distinct. With A, B and C at 0, 1 and 2, setting A to 2 puts C at 0 and
// leaves B alone.
void EditorPropertyPanel::OnLevelChanged() {
  const OptionStepper* stepper = levelStepper.Get();
  const BoostBuilding* first = buildingParts.empty() ? nullptr : buildingParts.front().Get();
  if (stepper == nullptr || first == nullptr) return;
  // Copied before the loop, which also changes the first part; reading its level live would stop
  // the remaining parts from matching.
  const std::int32_t oldLevel = first->level;
  const std::int32_t newLevel = stepper->Index;
  for (const auto& entry : BoostBuilding::AllBuildings()) {
    BoostBuilding* building = entry.Get();
    if (building == nullptr) continue;
    if (building->level == oldLevel) {
      building->level = newLevel;
    } else if (building->level == newLevel) {
      building->level = oldLevel;
    }
  }
  // A second pass, so prices and bonuses are updated only once every level is final.
  for (const auto& entry : BoostBuilding::AllBuildings()) {
    if (BoostBuilding* building = entry.Get()) {
      building->UpdatePrice();
      building->UpdateBonusPercent();
    }
  }
  MarkDirty();
}

void EditorPropertyPanel::RelinkNavigation() { NavigationLinker::LinkVertical(controlList); }

}  // namespace gamecore
