// The achievements page: its cells, the 12-entry window and its moves, and the entries' texts.
#include "gamecore/menus/achievement_grid_panel.h"

#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Shows a long achievement list through a fixed set of cells over a window that moves by whole
// rows. The selection and the window bounds are indices into the full list, with windowEnd
// exclusive, so a cell's entry is windowStart plus its position. Build creates the cells and
// resets the window; each move or click changes the selection and then calls Refresh, which
// rewrites the cells and the detail texts. A single shared reference to the highlighted cell keeps
// one highlight at a time. Anything that needs the entries throws when there is no achievement
// manager.
AchievementManager& Manager() {
  AchievementManager* manager = AchievementManager::Instance();
  if (manager == nullptr) throw engine::MissingReferenceError("AchievementGridPanel: no AchievementManager");
  return *manager;
}

std::int32_t EntryCount() { return static_cast<std::int32_t>(Manager().AchievementEntries.size()); }

}  // namespace

// --- cells ---

int AchievementGridCell::IconStateProperty() {
  // The name is looked up on the first call only; all cells share the id.
  static const int id = engine::Material::PropertyToId(kIconStatePropertyName);
  return id;
}

engine::Ref<AchievementGridCell>& AchievementGridCell::Current() {
  static engine::Ref<AchievementGridCell> current;
  return current;
}

void AchievementGridCell::Reset() { Current() = nullptr; }

void AchievementGridCell::Awake() {
  engine::ui::Image* image = icon.Get();
  if (image == nullptr) return;
  // Each cell gets its own material, because SetContent writes the icon state into it and a shared
  // one would change every icon together. The cell owns the copy and destroys it in OnDestroy.
  engine::Material* copy = engine::Material::Instantiate(*image->GetMaterial());
  materialCopy = copy;
  image->SetMaterial(copy);
}

void AchievementGridCell::OnDestroy() {
  if (engine::Material* copy = materialCopy.Get()) engine::Material::Destroy(copy);
}

// Turns off the previously highlighted cell first. Unhighlight empties the shared reference, so
// the reference to this cell must be set last; calling this on the cell already highlighted simply
// turns it off and on again.
void AchievementGridCell::Highlight() {
  if (AchievementGridCell* current = Current().Get()) current->Unhighlight();
  if (engine::GameObject* object = highlight.Get()) object->SetActive(true);
  Current() = this;
}

void AchievementGridCell::Unhighlight() {
  if (engine::GameObject* object = highlight.Get()) object->SetActive(false);
  Current() = nullptr;
}

void AchievementGridCell::SetContent(engine::ui::Sprite* sprite, const std::string& titleText,
                                     const std::string& descriptionText, bool state) {
  if (engine::ui::Image* image = icon.Get()) image->SetSprite(sprite);
  title = titleText;
  description = descriptionText;
  if (engine::Material* copy = materialCopy.Get()) copy->SetFloat(IconStateProperty(), state ? 1.0f : 0.0f);
}

void AchievementGridCell::OnClicked() {
  AchievementGridPanel* owner = panel.Get();
  if (owner == nullptr) return;
  // With the window starting at 8, a click on position 3 selects entry 11. The old highlight needs
  // no handling here, since Highlight removes it during Refresh.
  owner->selection = owner->windowStart + position;
  owner->Refresh();
}

void AchievementGridCell::ShowHoverMarker() {
  if (engine::GameObject* object = hover.Get()) object->SetActive(true);
}

void AchievementGridCell::HideHoverMarker() {
  if (engine::GameObject* object = hover.Get()) object->SetActive(false);
}

// --- the panel ---

std::int32_t AchievementGridPanel::Columns() const {
  const engine::ui::GridLayoutGroup* layout = grid.Get();
  if (layout == nullptr) throw engine::MissingReferenceError("AchievementGridPanel: no grid layout");
  return layout->constraintCount;
}

// Can be called again: existing cells are reused, while the selection, window, progress text and
// scroll indicator are set anew.
void AchievementGridPanel::Build() {
  const std::int32_t n = EntryCount();
  // 1.
  if (cells.empty()) {
    for (std::int32_t i = 0; i < n && i < kWindow; ++i) {
      engine::GameObject* object = engine::Instantiate(cellPrefab, gridParent.Get());
      AchievementGridCell* cell = object != nullptr ? object->GetComponent<AchievementGridCell>() : nullptr;
      if (cell == nullptr) continue;
      cell->position = i;
      cell->panel = this;
      cells.emplace_back(cell);
    }
  }
  // 2.
  selection = 0;
  windowStart = 0;
  // An exclusive bound that may lie past the last entry; Refresh hides the icons of cells without
  // one.
  windowEnd = kWindow;
  // 3.
  const std::int32_t unlocked = Manager().CountUnlocked();
  if (engine::ui::Text* label = progressLabel.Get()) {
    label->SetText(CompositeFormat::Format(kProgressFormat, {Localization::Get(kHeadingKey), unlocked, n}));
  }
  // 4.
  if (ScrollIndicator* indicator = scrollIndicator.Get()) {
    indicator->VisibleCount = kWindow;
    indicator->ItemCount = n;
  }
  // 5.
  Refresh();
}

// Selection and window must be final before this runs, as everything shown is derived from them.
// The detail texts are read from the selected cell, so they come after the loop that fills the
// cells.
void AchievementGridPanel::Refresh() {
  // 1.
  if (cells.empty()) return;
  const auto cellAt = [this](std::int32_t i) -> AchievementGridCell* {
    if (i < 0 || i >= static_cast<std::int32_t>(cells.size())) return nullptr;
    return cells[static_cast<std::size_t>(i)].Get();
  };
  // 2.
  if (AchievementGridCell* cell = cellAt(selection - windowStart)) cell->Highlight();
  // 3.
  if (ScrollIndicator* indicator = scrollIndicator.Get()) indicator->SetIndex(windowStart);
  // 4.
  const AchievementManager& manager = Manager();
  const std::int32_t n = static_cast<std::int32_t>(manager.AchievementEntries.size());
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(cells.size()); ++i) {
    AchievementGridCell* cell = cellAt(i);
    if (cell == nullptr) continue;
    const std::int32_t a = windowStart + i;
    // With 30 entries and a window from 20 to 32, cells 10 and 11 would show entries 30 and 31, so
    // their icons are switched off and the rest is skipped.
    if (engine::ui::Image* image = cell->icon.Get()) image->GetGameObject().SetActive(a < n);
    if (a >= n) continue;
    const AchievementEntry& entry = manager.AchievementEntries[static_cast<std::size_t>(a)];
    const std::string id = AchievementIdName(a);
    // Hidden entries show the placeholder texts only while locked; unlocking reveals the real
    // title and description.
    const bool masked = !entry.Unlocked && entry.Hidden;
    const std::string shownTitle =
        Localization::Get(masked ? std::string(kHiddenTitleKey) : CompositeFormat::Format(kTitleKeyFormat, {id}));
    const std::string shownDescription = Localization::Get(
        masked ? std::string(kHiddenDescriptionKey) : CompositeFormat::Format(kDescriptionKeyFormat, {id}));
    engine::ui::Sprite* sprite = entry.Icon.Get();
    // Becomes false only for a locked entry without a locked icon of its own. The normal sprite is
    // then shown with icon state 0, while every other case uses 1.
    bool state = true;
    if (!entry.Unlocked) {
      if (entry.LockedIcon) {
        sprite = entry.LockedIcon.Get();
      } else {
        state = false;
      }
    }
    cell->SetContent(sprite, shownTitle, shownDescription, state);
    // Matches the position to the index in cells, which can differ from the one Build gave if an
    // earlier instance had no cell component.
    cell->position = i;
  }
  // 5.
  if (AchievementGridCell* cell = cellAt(selection - windowStart)) {
    if (engine::ui::Text* text = titleText.Get()) text->SetText(cell->title);
    if (engine::ui::Text* text = descriptionText.Get()) text->SetText(cell->description);
    cell->Highlight();
  }
}

void AchievementGridPanel::PlayMoveSound() const {
  SfxPool* pool = SfxPool::Instance();
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool == nullptr || hub == nullptr) throw engine::MissingReferenceError("AchievementGridPanel: no sound pool or hub");
  pool->Play2D(hub->selectionMove);
}

void AchievementGridPanel::HandleNavigation() {
  const auto pad = [](LogicalButton a, LogicalButton b) {
    return InputState::WasPlayerPressed(InputPlayer::First, a) || InputState::WasPressed(b);
  };
  using B = LogicalButton;
  using K = InputKey;
  bool moved = true;
  // The directions form one chain, so at most one move per frame comes from buttons and keys, with
  // down tested before up, left and right.
  if (pad(B::DpadDown, B::LeftStickDown) || InputState::WasAnyKeyPressed({K::S, K::DownArrow})) {
    SelectRowBelow();
  } else if (pad(B::DpadUp, B::LeftStickUp) || InputState::WasAnyKeyPressed({K::W, K::UpArrow})) {
    SelectRowAbove();
  } else if (pad(B::DpadLeft, B::LeftStickLeft) || InputState::WasAnyKeyPressed({K::A, K::LeftArrow})) {
    SelectPrevious();
  } else if (pad(B::DpadRight, B::LeftStickRight) || InputState::WasAnyKeyPressed({K::D, K::RightArrow})) {
    SelectNext();
  } else {
    moved = false;
  }
  if (moved) PlayMoveSound();
  const std::int32_t steps = KeyBindings::GetScrollSteps();
  if (steps == 0) return;
  PlayMoveSound();
  // The sign picks the direction and only one loop runs: 2 steps go up two rows, -2 go down two.
  // However many steps there are, the scroll plays one sound.
  for (std::int32_t i = 0; i < steps; ++i) SelectRowAbove();
  for (std::int32_t i = 0; i < -steps; ++i) SelectRowBelow();
}

void AchievementGridPanel::SelectCell(std::int32_t position) {
  selection = windowStart + position;
  Refresh();
}

// Must be called before the selection or window changes, since it finds the old cell from both.
void AchievementGridPanel::UnhighlightSelected() {
  const std::int32_t i = selection - windowStart;
  if (i < 0 || i >= static_cast<std::int32_t>(cells.size())) return;
  if (AchievementGridCell* cell = cells[static_cast<std::size_t>(i)].Get()) cell->Unhighlight();
}

// Stepping back from the first entry wraps to the last and moves the window to the end of its row.
// With 30 entries and 4 columns the selection becomes 29 and windowEnd 29 + 4 - 1 = 32, so the
// window starts at 20.
void AchievementGridPanel::SelectPrevious() {
  UnhighlightSelected();
  const std::int32_t w = Columns();
  const std::int32_t n = EntryCount();
  --selection;
  if (selection < 0) {
    selection = n - 1;
    windowEnd = (n - 1) + w - ((n - 1) % w);
    // Short lists keep the full window from 0: 5 entries in 4 columns give 8, raised to 12.
    if (windowEnd < kWindow) windowEnd = kWindow;
    windowStart = windowEnd - kWindow;
  } else if (selection < windowStart) {
    windowStart -= w;
    windowEnd -= w;
  }
  Refresh();
}

void AchievementGridPanel::SelectNext() {
  UnhighlightSelected();
  const std::int32_t w = Columns();
  const std::int32_t n = EntryCount();
  ++selection;
  if (selection >= n) {
    selection = 0;
    windowStart = 0;
    windowEnd = kWindow;
  } else if (selection >= windowEnd) {
    windowStart += w;
    windowEnd += w;
  }
  Refresh();
}

// Past the end there are two cases. If the target lies beyond a window that already reaches the
// end, it wraps to the top in the same column: from 29 of 30 with 4 columns, 33 % 4 = 1. Otherwise
// it stops at the last entry: from 27 with the window at 16-28, the target 31 becomes 29 and the
// window moves to 20-32.
void AchievementGridPanel::SelectRowBelow() {
  UnhighlightSelected();
  const std::int32_t w = Columns();
  const std::int32_t n = EntryCount();
  selection += w;
  if (selection < n) {
    if (selection >= windowEnd) {
      windowStart += w;
      windowEnd += w;
    }
  } else if (selection >= windowEnd && windowEnd >= n) {
    selection %= w;
    windowStart = 0;
    windowEnd = kWindow;
  } else {
    selection = n - 1;
    if (windowEnd < n) {
      windowStart += w;
      windowEnd += w;
    }
  }
  Refresh();
}

// From the top row it wraps to the lowest entry in the same column. With 30 entries and 4 columns,
// entry 2 climbs by 4 to 26, since 30 is out of range.
void AchievementGridPanel::SelectRowAbove() {
  UnhighlightSelected();
  const std::int32_t w = Columns();
  const std::int32_t n = EntryCount();
  const std::int32_t old = selection;
  selection -= w;
  if (selection < 0) {
    selection = old;
    while (selection + w < n) selection += w;
    // The window ends with the row of the new selection: for 26 in 4 columns, 26 + 4 - 2 = 28, and
    // three rows back it starts at 16.
    windowEnd = selection + w - (selection % w);
    windowStart = windowEnd - 3 * w;
  } else if (selection < windowStart) {
    windowStart -= w;
    windowEnd -= w;
  }
  Refresh();
}

}  // namespace gamecore
