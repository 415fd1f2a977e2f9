// The level editor's settings panel and its static board operations.
#include "gamecore/editor/level_settings_panel.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/events/delegate.h"
#include "engine/ui/event_system.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/editor_stepper_fill.h"
#include "gamecore/editor/editor_text.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/sfx_pool.h"
#include "gamecore/widgets/badge_button.h"
#include "gamecore/widgets/navigation_linker.h"
#include "gamecore/widgets/option_stepper.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;
using editor_session::EditedLayout;

// Edits the open layout's settings on three tabs and changes the board where a setting calls for
// it. OnEnable fills the steppers and calls ShowTab, which for the first tab copies the layout
// into the controls; the change handlers write back and mark the layout dirty, but return at once
// while filling_ is set. On the board side, RemoveTile takes away a tile together with its boost
// group or the regions that lose their last kind-5 tile, and OnBoardSizeChanged uses it when the
// board shrinks. Connected tiles are found by breadth-first search, with this check keeping a tile
// from being taken twice.
bool Holds(const std::vector<engine::Ref<HexTile>>& tiles, const HexTile* tile) {
  return std::any_of(tiles.begin(), tiles.end(), [tile](const engine::Ref<HexTile>& t) { return t.Get() == tile; });
}

// The live, not held tiles reached from first over neighbouring tiles, never entering removed.
std::vector<engine::Ref<HexTile>> RegionFrom(HexTile* first, const HexTile* removed) {
  std::vector<engine::Ref<HexTile>> region{first};
  std::deque<HexTile*> queue{first};
  while (!queue.empty()) {
    HexTile* tile = queue.front();
    queue.pop_front();
    for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
      HexTile* next = HexGridRegistry::TileAt(cell).Get();
      // A tile is noted when it is first seen, not when its turn comes, so one reached from two
      // sides enters the queue once.
      if (next == nullptr || next == removed || HexTile::IsHeld(next) || Holds(region, next)) continue;
      region.emplace_back(next);
      queue.push_back(next);
    }
  }
  return region;
}

}  // namespace

// Gathers the start tile and the kind-6 tiles connected to it, nearest first. The start's own kind
// is not tested, so the caller has to check it. Held tiles are not filtered out; RemoveTile skips
// them itself.
std::vector<engine::Ref<HexTile>> LevelSettingsPanel::CollectBoostGroup(HexTile* start) {
  std::vector<engine::Ref<HexTile>> set;
  if (start == nullptr) return set;
  std::deque<HexTile*> queue{start};
  // Separate from the result, since it also covers tiles still waiting. With three tiles that all
  // touch, the first queues the other two, and the second then finds the third already noted.
  std::vector<engine::Ref<HexTile>> queued{start};
  while (!queue.empty()) {
    HexTile* tile = queue.front();
    queue.pop_front();
    set.emplace_back(tile);
    for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
      HexTile* next = HexGridRegistry::TileAt(cell).Get();
      if (next == nullptr || next->kind != 6 || Holds(queued, next)) continue;
      queued.emplace_back(next);
      queue.push_back(next);
    }
  }
  return set;
}

// Removes a tile and what can't stay without it. Kind 6 takes its connected group along and moves
// the higher boost levels down; kind 5 switches off neighbouring regions that have no other kind-5
// tile; other kinds go alone.
void LevelSettingsPanel::RemoveTile(HexTile* tile) {
  if (tile == nullptr) return;
  engine::Runtime& runtime = engine::Runtime::Current();
  if (auto* trigger = tile->GetGameObject().GetComponent<ProximityEventTrigger>()) {
    CellInspectorSection::RemoveTrigger(trigger);
  }
  if (tile->kind == 6) {
    std::int32_t lastLevel = 0;
    for (const auto& member : CollectBoostGroup(tile)) {
      HexTile* live = member.Get();
      if (live == nullptr || HexTile::IsHeld(live)) continue;
      if (auto* building = live->GetGameObject().GetComponentInChildren<BoostBuilding>(true)) {
        // Kept from the group's buildings before they are destroyed, as the renumbering below
        // needs the level that falls free.
        lastLevel = building->level;
      }
      // The group's other tiles go with their triggers too, so the numbers stay contiguous.
      if (auto* trigger = live->GetGameObject().GetComponent<ProximityEventTrigger>()) {
        CellInspectorSection::RemoveTrigger(trigger);
      }
      runtime.Destroy(&live->GetGameObject());
    }
    for (const auto& entry : BoostBuilding::AllBuildings()) {
      BoostBuilding* building = entry.Get();
      // Closes the gap in the levels: with 0, 1, 2 and 3 on the board and 1 removed, 2 becomes 1,
      // 3 becomes 2, and 0 stays. The removed group's buildings sit at lastLevel, so this test
      // passes over them too.
      if (building == nullptr || building->level <= lastLevel) continue;
      --building->level;
      building->UpdateBonusPercent();
    }
    // The tile itself was a member of the group, so its removal was handled in the loop above.
    return;
  }
  if (tile->kind == 5) {
    for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
      HexTile* neighbour = HexGridRegistry::TileAt(cell).Get();
      if (neighbour == nullptr || HexTile::IsHeld(neighbour)) continue;
      // The search may not enter the tile being removed, so the region is what will still hang
      // together once it is gone.
      const auto region = RegionFrom(neighbour, tile);
      const bool keptAlive = std::any_of(region.begin(), region.end(), [](const engine::Ref<HexTile>& t) {
        const HexTile* live = t.Get();
        return live != nullptr && live->kind == 5;
      });
      // One other kind-5 tile is enough to keep a region. If two regions met only at this tile and
      // just one of them has such a tile, only the other is switched off.
      if (keptAlive) continue;
      for (const auto& member : region) {
        if (HexTile* live = member.Get()) live->SetActive(false);
      }
      tile->SetActive(false);
    }
  }
  runtime.Destroy(&tile->GetGameObject());
}

// --- the panel ---

namespace {

namespace names = editor_names;

// Start and OnDestroy both build their delegate here, so the one removed names the same method and
// panel as the one added.
engine::Delegate<void()> TextsListener(LevelSettingsPanel* self) {
  return engine::Delegate<void()>::Member<&LevelSettingsPanel::RefreshTexts>(self);
}

std::int32_t ParseLabel(const OptionStepper& stepper) {
  const std::string text = stepper.LabelText();
  std::int32_t value = 0;
  // from_chars leaves value alone when the text does not begin with a number or the number does
  // not fit, so such a label reads as 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The selected UI object carries a text input field.
bool TextFieldSelected() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  return selected != nullptr && selected->GetComponent<engine::ui::InputField>() != nullptr;
}

// The seed is stored signed but shown unsigned: -1 appears as 4294967295, a form that ParseSeed
// accepts again.
std::string SeedText(std::int32_t seed) { return std::to_string(std::bit_cast<std::uint32_t>(seed)); }

// Shows the value's option without raising the stepper's event; the first option when none
// matches.
void ShowValueQuietly(OptionStepper& stepper, const std::string& value) {
  // The earlier setting is put back instead of plain false, so a caller that had already silenced
  // the stepper keeps it silent.
  const bool suppressed = stepper.EventsSuppressed;
  stepper.SetEventsSuppressed(true);
  stepper.SelectValue(value);
  stepper.SetEventsSuppressed(suppressed);
}

using FillGuard = editor_fill::Guard;

}  // namespace

std::vector<std::string> LevelSettingsPanel::NumberOptions(std::int32_t first, std::int32_t last) {
  std::vector<std::string> options;
  // Both ends are included, and a last below first gives an empty list.
  for (std::int32_t n = first; n <= last; ++n) options.push_back(std::to_string(n));
  return options;
}

// Reads a seed from 0 to 4294967295, with white space around it and a leading sign allowed.
// Anything else gives no value, which OnSeedEdited answers by showing the stored seed again.
std::optional<std::uint32_t> LevelSettingsPanel::ParseSeed(std::string_view text) {
  const std::string trimmed = TrimWhiteSpace(text);
  std::string_view digits = trimmed;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Catches blank text as well as a sign with nothing after it.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after every digit, so value is at most 4294967295 before the next multiplication and
    // can't overflow 64 bits. 4294967296 is turned down at its last digit.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Minus zero is still zero; any other negative number is none.
  if (negative && value != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

void LevelSettingsPanel::Start() {
  // Bound from Start to OnDestroy, not per opening, so the labels follow a language change even
  // while the panel is disabled.
  GlobalEvents::LanguageChanged().Add(TextsListener(this));
  if (BadgeButton* button = tabButton2.Get()) {
    button->HideBadge();
    button->SetInteractable(true);
  }
  RefreshTexts();
}

void LevelSettingsPanel::OnDestroy() { GlobalEvents::LanguageChanged().Remove(TextsListener(this)); }

void LevelSettingsPanel::OnEnable() {
  InputContextStack::Push(InputContext::EditorSettings);
  {
    // While this guard lives, OnStartLivesChanged and OnBoardSizeChanged return at once, so
    // filling the options can't overwrite the lives or resize the board.
    const FillGuard guard(filling_);
    if (OptionStepper* stepper = livesStepper.Get()) stepper->SetOptions(NumberOptions(kMinLives, kMaxLives), true);
    if (OptionStepper* stepper = sizeStepper.Get()) stepper->SetOptions(NumberOptions(kMinHalfSize, kMaxHalfSize), true);
  }
  if (engine::ui::Toggle* toggle = bonusToggle.Get()) toggle->SetInteractable(true);
  if (engine::GameObject* hidden = hiddenObject.Get()) hidden->SetActive(false);
  // Must follow the filling above: RefreshFirstTab passes over a stepper that has no options yet.
  ShowTab();
}

void LevelSettingsPanel::OnDisable() {
  // A seed still being typed ends with the panel.
  if (engine::ui::InputField* field = seedField.Get(); field != nullptr && field->IsFocused()) {
    field->DeactivateInputField();
  }
  // The counterpart of the push in OnEnable.
  InputContextStack::PopIfTop(InputContext::EditorSettings);
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->ShowHud();
}

void LevelSettingsPanel::RefreshTexts() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Label i takes key i, so the key table needs an entry for every label, in the same order.
    if (engine::ui::Text* label = labels[i].Get()) label->SetText(Localization::Get(names::kSettingsLabelKeys[i]));
  }
}

void LevelSettingsPanel::ShowTab() {
  for (std::size_t i = 0; i < tabPages.size(); ++i) {
    if (engine::GameObject* page = tabPages[i].Get()) page->SetActive(static_cast<std::int32_t>(i) == currentTab);
  }
  if (StatefulButton* button = tabButton0.Get()) button->SetSelected(currentTab == 0);
  if (StatefulButton* button = tabButton1.Get()) button->SetSelected(currentTab == 1);
  if (BadgeButton* button = tabButton2.Get()) button->SetSelected(currentTab == 2);
  if (currentTab == 0) {
    // The first tab links its own controls and selects the title field, so the general steps below
    // are left out.
    RefreshFirstTab();
    return;
  }
  // currentTab is a plain field, so it is clamped before it serves as an index.
  const auto& controls = tabControls[static_cast<std::size_t>(std::clamp(currentTab, 0, 2))];
  NavigationLinker::LinkVertical(controls);
  if (!controls.empty()) UISelection::Select(controls.front().Get(), false);
}

// For a direct choice of tab: a number out of range goes to the nearest tab, and unlike ChangeTab
// it plays no sound.
void LevelSettingsPanel::SelectTab(std::int32_t tab) {
  currentTab = std::clamp(tab, 0, 2);
  ShowTab();
}

// Wraps round: from tab 0 the previous one is 2, and NextTab goes from 2 to 0. ChangeTab therefore
// gets a valid number and does not clamp.
void LevelSettingsPanel::PreviousTab() { ChangeTab(currentTab == 0 ? 2 : currentTab - 1); }

void LevelSettingsPanel::NextTab() { ChangeTab(currentTab + 1 > 2 ? 0 : currentTab + 1); }

void LevelSettingsPanel::ChangeTab(std::int32_t tab) {
  currentTab = tab;
  ShowTab();
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->selectionMove);
}

void LevelSettingsPanel::RelinkSecondTab() { NavigationLinker::LinkVertical(tabControls[1]); }

void LevelSettingsPanel::RelinkThirdTab() { NavigationLinker::LinkVertical(tabControls[2]); }

void LevelSettingsPanel::RefreshFirstTab() {
  const MapLayoutRecord* layout = EditedLayout();
  if (layout != nullptr) {
    // Opening shows the stored values and writes nothing: only a player's change does.
    const FillGuard guard(filling_);
    if (engine::ui::InputField* field = titleField.Get()) field->SetTextWithoutNotify(layout->textKeyA);
    if (engine::ui::InputField* field = descriptionField.Get()) field->SetTextWithoutNotify(layout->textKeyB);
    if (engine::ui::InputField* field = introField.Get()) field->SetTextWithoutNotify(layout->introKey);
    if (engine::ui::InputField* field = outroField.Get()) field->SetTextWithoutNotify(layout->outroKey);
    if (engine::ui::Toggle* toggle = bonusToggle.Get()) toggle->SetIsOnWithoutNotify(layout->shape.expandingMap);
    // With no options there is nothing to select, so the stepper is left as it is.
    if (OptionStepper* stepper = livesStepper.Get(); stepper != nullptr && !stepper->Options.empty()) {
      ShowValueQuietly(*stepper, std::to_string(layout->startLives));
    }
    if (OptionStepper* stepper = sizeStepper.Get(); stepper != nullptr && !stepper->Options.empty()) {
      // A stored half-size above the maximum is shown as the maximum, but the layout keeps its own
      // value until the player changes it.
      ShowValueQuietly(*stepper, std::to_string(std::min(layout->shape.halfSize, kMaxHalfSize)));
    }
    if (engine::ui::InputField* field = seedField.Get()) field->SetTextWithoutNotify(SeedText(layout->randomSeed));
  }
  NavigationLinker::LinkVertical(tabControls[0]);
  UISelection::Select(titleField.Get(), false);
}

void LevelSettingsPanel::Update() {
  // Q and E are ordinary letters in a text field, so the tab shortcuts rest while one is selected.
  if (!TextFieldSelected()) {
    constexpr InputPlayer kPlayer = InputPlayer::First;
    if (InputState::TryConsumeKeyPress(engine::Key::Q, false) ||
        InputState::TryConsumePlayerPress(kPlayer, LogicalButton::LeftShoulder, false)) {
      PreviousTab();
    } else if (InputState::TryConsumeKeyPress(engine::Key::E, false) ||
               InputState::TryConsumePlayerPress(kPlayer, LogicalButton::RightShoulder, false)) {
      NextTab();
    }
  }
  // The first two tabs are relinked every frame; the third gets its links from ShowTab and
  // RelinkThirdTab.
  if (currentTab == 1) NavigationLinker::LinkVertical(tabControls[1]);
  if (currentTab == 0) NavigationLinker::LinkVertical(tabControls[0]);
}

namespace {

// The shared body of the four text handlers; the member pointer says which of the layout's strings
// to write. The stored text is trimmed, while the field goes on showing what was typed.
void StoreText(const engine::Ref<engine::ui::InputField>& field, std::string MapLayoutRecord::*member, bool filling) {
  MapLayoutRecord* layout = EditedLayout();
  const engine::ui::InputField* live = field.Get();
  if (filling || layout == nullptr || live == nullptr) return;
  layout->*member = TrimWhiteSpace(live->Text());
  MarkDirty();
}

}  // namespace

void LevelSettingsPanel::OnTitleEdited() { StoreText(titleField, &MapLayoutRecord::textKeyA, filling_); }
void LevelSettingsPanel::OnDescriptionEdited() { StoreText(descriptionField, &MapLayoutRecord::textKeyB, filling_); }
void LevelSettingsPanel::OnIntroEdited() { StoreText(introField, &MapLayoutRecord::introKey, filling_); }
void LevelSettingsPanel::OnOutroEdited() { StoreText(outroField, &MapLayoutRecord::outroKey, filling_); }

void LevelSettingsPanel::OnBonusFlagChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const engine::ui::Toggle* toggle = bonusToggle.Get();
  if (filling_ || layout == nullptr || toggle == nullptr) return;
  layout->shape.expandingMap = toggle->IsOn();
  MarkDirty();
}

void LevelSettingsPanel::OnStartLivesChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* stepper = livesStepper.Get();
  if (filling_ || layout == nullptr || stepper == nullptr) return;
  // The number on the label is stored, not the index, which starts at 0 whatever kMinLives is.
  layout->startLives = ParseLabel(*stepper);
  MarkDirty();
}

void LevelSettingsPanel::OnSeedEdited() {
  MapLayoutRecord* layout = EditedLayout();
  engine::ui::InputField* field = seedField.Get();
  if (filling_ || layout == nullptr || field == nullptr) return;
  if (const std::optional<std::uint32_t> seed = ParseSeed(field->Text())) {
    layout->randomSeed = MapLayoutRecord::SeedFromBits(*seed);
    MarkDirty();
  } else {
    // Text that is no seed leaves the layout unchanged and not dirty. The field is reset without a
    // notification, so this handler is not called again.
    field->SetTextWithoutNotify(SeedText(layout->randomSeed));
  }
}

void LevelSettingsPanel::OnBoardSizeChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* stepper = sizeStepper.Get();
  if (filling_ || layout == nullptr || stepper == nullptr) return;
  // Kept before the new size is written: the comparisons and the shrinking loop need both values.
  const std::int32_t old = layout->shape.halfSize;
  const std::int32_t wanted = ParseLabel(*stepper);
  // The fit job's workers read the half-size in place: finish it before the write.
  PlacementFitIndex::CompletePending();
  layout->shape.halfSize = wanted;
  MapManager* map = MapManager::Instance();
  engine::Runtime& runtime = engine::Runtime::Current();
  // Growing visits the whole new square, not just the added ring, so an empty cell inside the old
  // border gets ground too. At half-size 5 that is 11 by 11, or 121 cells.
  if (wanted > old && map != nullptr && map->groundEntry.prefab.IsValid()) {
    for (std::int32_t x = -wanted; x <= wanted; ++x) {
      for (std::int32_t y = -wanted; y <= wanted; ++y) {
        if (HexGridRegistry::ObjectAt({x, y}).Get() != nullptr) continue;
        // Each new ground piece gets a group of its own, registered before the map places the
        // member.
        auto group = std::make_shared<BoardObjectGroup>();
        group->prefab = map->groundEntry.prefab;
        BoardObjectGroup::Register(group);
        map->PlaceGroupMember(*group, {x, y});
      }
    }
  } else if (wanted < old) {
    for (std::int32_t x = -old; x <= old; ++x) {
      for (std::int32_t y = -old; y <= old; ++y) {
        // Skips what still lies inside the new border. Going from 5 to 3 leaves 121 - 49 = 72
        // cells to clear.
        if (-wanted <= x && x <= wanted && -wanted <= y && y <= wanted) continue;
        if (BoardObject* object = HexGridRegistry::ObjectAt({x, y}).Get()) {
          // Its trigger goes first, so the numbers of the others stay contiguous.
          if (auto* trigger = object->GetGameObject().GetComponent<ProximityEventTrigger>()) {
            CellInspectorSection::RemoveTrigger(trigger);
          }
          runtime.Destroy(&object->GetGameObject());
          // The entry is cleared along with the object, so the registry does not go on naming it
          // for this cell.
          HexGridRegistry::RemoveObjectAt({x, y});
        }
        // This can reach past the cell: a kind-6 tile takes its whole group along, even members
        // inside the new border. The registry is therefore asked anew for each cell and not read
        // from a list made beforehand.
        if (HexTile* tile = HexGridRegistry::TileAt({x, y}).Get()) RemoveTile(tile);
      }
    }
  }
  MarkDirty();
}

}  // namespace gamecore
