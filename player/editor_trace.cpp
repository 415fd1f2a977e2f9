// The player's trace of the level editor.
#include "player/editor_trace.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/core/session_controller.h"
#include "engine/events/delegate.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/level_settings_panel.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/widgets/option_stepper.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/platform/platform_services.h"
#include "player/ui_trace.h"

namespace player {
namespace {

// Compares the level editor's state after each frame with the state seen before and writes the
// differences as text lines. AfterFrame drives it: the radial menu and the panels first, then,
// while a layout is being edited, the opening line, the palette, the held piece, the dirty flag,
// the board and the exported files. Each step builds its current text or snapshot, prints what
// differs from the stored one and stores the new one. On the opening frame, pieces and files that
// are already there are only recorded.
void Print(std::ostream& out, long long frame, const std::string& line) {
  out << "editor: frame " << frame << ": " << line << "\n";
}

// A live single preview wins over the group, and one live part is enough for "group"; empty
// references do not count.
std::string Held(const gamecore::LevelEditorController& editor) {
  if (const engine::GameObject* piece = editor.singlePreview.Get()) return piece->Name();
  for (const engine::Ref<engine::GameObject>& part : editor.groupPreview) {
    if (part.Get() != nullptr) return "group";
  }
  return "none";
}

// A control's name (its object's, after its parent's for the widgets' own steppers) and what it
// shows.
std::string ControlLine(const engine::ui::Selectable& control) {
  const engine::GameObject& object = control.GetGameObject();
  std::string name = object.Name();
  const engine::GameObject* parent = object.Parent();
  // The parent's name is added only when the parent has a parent of its own and its name does not
  // start with "Page " (rfind from position 0 tests just the start). A control "Next" under "Size"
  // reads "Size/Next", while one placed straight on "Page 1" reads "Next".
  if (parent != nullptr && parent->Parent() != nullptr && parent->Name().rfind("Page ", 0) != 0) {
    name = parent->Name() + "/" + name;
  }
  // A control of none of the three types below keeps an empty value, so its line ends after the
  // colon.
  std::string value;
  if (const auto* field = dynamic_cast<const engine::ui::InputField*>(&control)) {
    value = UiTrace::Quote(field->Text());
  } else if (const auto* toggle = dynamic_cast<const engine::ui::Toggle*>(&control)) {
    value = toggle->IsOn() ? "on" : "off";
  } else if (const auto* stepper = dynamic_cast<const gamecore::OptionStepper*>(&control)) {
    value = UiTrace::Quote(stepper->LabelText());
  }
  return name + ": " + value;
}

std::vector<std::string> SettingsLines(const gamecore::LevelSettingsPanel& panel) {
  std::vector<std::string> lines{"settings tab " + std::to_string(panel.currentTab)};
  // Only the index is clamped to 0-2; the line above keeps the raw number. A currentTab of 5
  // prints "settings tab 5" and lists the controls at index 2.
  const auto& controls = panel.tabControls[static_cast<std::size_t>(std::clamp(panel.currentTab, 0, 2))];
  for (const auto& entry : controls) {
    const engine::ui::Selectable* control = entry.Get();
    if (control != nullptr && control->GetGameObject().ActiveInHierarchy()) {
      lines.push_back("settings " + ControlLine(*control));
    }
  }
  // With no event system, or with nothing selected, the line reads "none".
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  const engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  lines.push_back("settings selected " + (selected != nullptr ? selected->Name() : std::string("none")));
  return lines;
}

std::vector<std::string> InspectorLines(const gamecore::CellInspectorPanel& panel) {
  const gamecore::HexTile* tile = panel.target.Get();
  if (tile == nullptr) return {"inspector none"};
  const gamecore::HexCell cell = tile->Cell();
  std::vector<std::string> lines{"inspector (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"};
  lines.push_back(std::string("inspector attachment A ") + (tile->attachmentA ? "on" : "off"));
  lines.push_back(std::string("inspector attachment B ") + (tile->attachmentB ? "on" : "off"));
  engine::GameObject& object = const_cast<gamecore::HexTile*>(tile)->GetGameObject();
  if (const auto* power = object.GetComponent<gamecore::TilePowerBase>()) {
    lines.push_back("inspector power " + std::to_string(power->GetKind()));
  }
  const auto* trigger = object.GetComponent<gamecore::ProximityEventTrigger>();
  // A trigger already marked for destruction reads as "none", without waiting until the component
  // is really gone. The markers below are filtered the same way.
  lines.push_back("inspector trigger " + (trigger != nullptr && !trigger->IsPendingDestroy() ? std::to_string(trigger->number) : std::string("none")));
  std::vector<const gamecore::MarkerBase*> markers;
  for (const gamecore::MarkerBase* marker : object.GetComponents<gamecore::MarkerBase>()) {
    if (!marker->IsPendingDestroy()) markers.push_back(marker);
  }
  // Sorted by slot, so the lines do not depend on the order in which GetComponents returns the
  // markers.
  std::sort(markers.begin(), markers.end(), [](const auto* a, const auto* b) { return a->MarkerParam < b->MarkerParam; });
  for (const gamecore::MarkerBase* marker : markers) {
    lines.push_back("inspector marker slot " + std::to_string(marker->MarkerParam) + ": trigger " +
                    std::to_string(marker->LinkId) + " | kind " + std::to_string(marker->GetKind()));
  }
  return lines;
}

// The mark can be on the component alone or on its whole object, so both are asked.
bool Gone(const engine::Component& component) {
  return component.IsPendingDestroy() || component.GetGameObject().IsPendingDestroy();
}

// One of the editor's own held pieces (they are no part of the board).
bool IsPreview(const gamecore::LevelEditorController& editor, const engine::GameObject& object) {
  if (editor.singlePreview.Get() == &object) return true;
  for (const engine::Ref<engine::GameObject>& part : editor.groupPreview) {
    if (part.Get() == &object) return true;
  }
  return false;
}

// A piece's rotation about the vertical axis in sixth turns (0-5).
int TurnOf(const engine::GameObject& object) {
  return gamecore::HexTile::RotationShiftCount(object.GetTransform().Rotation().EulerAngles().y);
}

std::string CellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// A negative kind means no piece; 0 is a real kind and prints as "0".
std::string KindText(int kind) { return kind < 0 ? std::string("none") : std::to_string(kind); }

// The file's last write, or none while there is no such file.
template <typename Stamp>
std::optional<Stamp> StampOf(const std::filesystem::path& path) {
  // The error_code overloads report failure instead of throwing, so a file that vanishes between
  // two of these calls gives none. The stamp type is a template parameter because FileStamp is
  // private to EditorTrace and cannot be named in this free function.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  Stamp stamp;
  stamp.time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return stamp;
}

}  // namespace

// Takes a snapshot of the pieces per cell, reports how it differs from board_, then describes the
// pointed cell. It relies on AfterFrame calling it only while there is an editor. With opened set
// the comparison is skipped, as otherwise each piece of a freshly opened layout would be reported
// as placed.
void EditorTrace::TraceBoard(long long frame, std::ostream& out, bool opened) {
  const gamecore::LevelEditorController* editor = gamecore::LevelEditorController::Instance();
  std::map<std::pair<int, int>, CellContent> board;
  for (const engine::Ref<gamecore::HexTile>& entry : gamecore::HexGridRegistry::GetTiles()) {
    const gamecore::HexTile* tile = entry.Get();
    // Held tiles, previews and tiles being destroyed do not count as standing on the board. A tile
    // that becomes held therefore reads as erased, and as placed once it is put down.
    if (tile == nullptr || Gone(*tile) || gamecore::HexTile::IsHeld(entry) || IsPreview(*editor, tile->GetGameObject())) {
      continue;
    }
    CellContent& content = board[{tile->Cell().x, tile->Cell().y}];
    if (content.tileKind >= 0) continue;  // the first tile on a cell is the one that counts
    content.tile = tile->Id();
    content.tileKind = tile->kind;
    content.tileTurn = TurnOf(tile->GetGameObject());
    for (std::size_t i = 0; i < tile->edges.size(); ++i) {
      const gamecore::TileEdge* edge = tile->edges[i].Get();
      // Side kinds are joined in edge order with single spaces, "-" for a missing edge: 1, none, 2
      // gives "1 - 2".
      content.sides += (i == 0 ? "" : " ") + (edge != nullptr ? std::to_string(edge->kind) : std::string("-"));
    }
  }
  for (const engine::Ref<gamecore::BoardObject>& entry : gamecore::HexGridRegistry::GetObjects()) {
    const gamecore::BoardObject* object = entry.Get();
    // Plain objects are the ground under the pieces, no piece of their own.
    if (object == nullptr || Gone(*object) || object->IsPlain() || IsPreview(*editor, object->GetGameObject())) continue;
    const gamecore::HexCell cell = gamecore::HexGridRegistry::WorldToCellPacked(object->GetGameObject().GetTransform().Position());
    // An object shares the entry of the tile on its cell; where there is no tile, the lookup makes
    // a new entry whose tileKind stays -1.
    CellContent& content = board[{cell.x, cell.y}];
    if (content.objectKind >= 0) continue;
    content.object = object->Id();
    content.objectKind = object->kind;
    content.objectTurn = TurnOf(object->GetGameObject());
  }
  if (!opened) {
    // Prints what changed on one cell. A null side is replaced by an empty CellContent, whose
    // kinds of -1 let the same tests cover a cell that was filled, emptied or altered. Pieces are
    // compared by id, so a tile of kind 3 replaced by another of kind 3 still prints "placed tile
    // 3", with no "erased" line for the first.
    const auto report = [&](const std::pair<int, int>& cell, const CellContent* before, const CellContent* after) {
      const CellContent none;
      const CellContent& was = before != nullptr ? *before : none;
      const CellContent& now = after != nullptr ? *after : none;
      const std::string at = " at " + CellText(cell.first, cell.second);
      if (was.tileKind >= 0 && now.tileKind < 0) {
        Print(out, frame, "erased tile " + std::to_string(was.tileKind) + at);
      }
      if (now.tileKind >= 0 && (was.tileKind < 0 || now.tile != was.tile)) {
        Print(out, frame, "placed tile " + std::to_string(now.tileKind) + at);
      }
      if (was.objectKind >= 0 && now.objectKind < 0) Print(out, frame, "erased object " + std::to_string(was.objectKind) + at);
      if (now.objectKind >= 0 && (was.objectKind < 0 || now.object != was.object)) {
        Print(out, frame, "placed object " + std::to_string(now.objectKind) + at);
      }
      // The same piece still there, turned or with other side kinds.
      if (now.tileKind >= 0 && was.tileKind >= 0 && now.tile == was.tile) {
        if (now.tileTurn != was.tileTurn) {
          Print(out, frame, "turned tile " + std::to_string(now.tileKind) + at + " to " + std::to_string(now.tileTurn));
        }
        if (now.sides != was.sides) Print(out, frame, "sides tile " + std::to_string(now.tileKind) + at + ": " + now.sides);
      }
      if (now.objectKind >= 0 && was.objectKind >= 0 && now.object == was.object && now.objectTurn != was.objectTurn) {
        Print(out, frame, "turned object " + std::to_string(now.objectKind) + at + " to " + std::to_string(now.objectTurn));
      }
    };
    auto a = board_.begin();
    auto b = board.begin();
    // Walks both maps at once, which works because they are sorted by the same key, x and then y.
    // With (0, 0) and (1, 0) before and (1, 0) and (2, 0) now, the first cell is reported as only
    // before, the second as in both and the third as only now.
    while (a != board_.end() || b != board.end()) {
      // The end tests come before each read of an iterator. The next branch is reached only while
      // b still has an entry, so it needs to test a alone.
      if (b == board.end() || (a != board_.end() && a->first < b->first)) {
        report(a->first, &a->second, nullptr);
        ++a;
      } else if (a == board_.end() || b->first < a->first) {
        report(b->first, nullptr, &b->second);
        ++b;
      } else {
        report(a->first, &a->second, &b->second);
        ++a;
        ++b;
      }
    }
  }
  // Stored on the opening frame too, where it becomes the baseline for the next frame. It must
  // come before the lookup below, which reads board_.
  board_ = std::move(board);

  // The pointed cell, as the editor finds it from its ray's hit.
  const gamecore::HexCell cell = gamecore::HexGridRegistry::WorldToCellPacked(editor->rayBuffer[0].point);
  const auto found = board_.find({cell.x, cell.y});
  const CellContent content = found != board_.end() ? found->second : CellContent{};
  // The editor's rules below take the pieces themselves, which the snapshot does not hold, so they
  // are fetched from the registry.
  gamecore::HexTile* tile = gamecore::HexGridRegistry::TileAt(cell).Get();
  gamecore::BoardObject* object = gamecore::HexGridRegistry::ObjectAt(cell).Get();
  // The object as the editor sees it: the ground under the pieces (kind 0) too.
  const int objectKind = object != nullptr && !Gone(*object) ? object->kind : -1;
  std::string line = "cell " + CellText(cell.x, cell.y) + ": tile " + KindText(content.tileKind) + ", object " +
                     KindText(objectKind);
  // Each action brings its own leading space. A tile of kind 3 without an object that can be
  // erased and inspected gives "cell (2, -1): tile 3, object none, erase inspect".
  std::string actions;
  if (gamecore::LevelEditorController::CanErase(tile, object)) actions += " erase";
  if (gamecore::LevelEditorController::CanInspect(tile, object)) actions += " inspect";
  if (gamecore::LevelEditorController::CanEditSides(tile)) actions += " sides";
  if (!actions.empty()) line += "," + actions;
  // The whole line is compared, so another cell prints even when its pieces are alike, and the
  // same cell prints again when its pieces or actions change.
  if (line != cell_) Print(out, frame, line);
  cell_ = line;
}

// Recognises an export by the files it leaves: the layout and its thumbnail are stamped each
// frame, and a stamp that differs from the last one means a new write.
void EditorTrace::TraceExport(long long frame, std::ostream& out, bool opened) {
  const gamecore::SessionController* session = gamecore::SessionController::Instance();
  const std::string& id = session->editedLayout.levelId;
  // An id that is not valid gives no file names to watch, so the old stamps are dropped.
  if (!gamecore::LayoutNames::IsValidLevelId(id)) {
    layoutFile_.reset();
    imageFile_.reset();
    return;
  }
  const std::string layoutName = id + std::string(gamecore::LayoutNames::kLayoutExtension);
  const std::string imageName = id + std::string(gamecore::LayoutNames::kThumbnailExtension);
  const std::filesystem::path folder = gamecore::LayoutNames::LayoutFolder();
  const std::optional<FileStamp> layoutFile = StampOf<FileStamp>(folder / layoutName);
  const std::optional<FileStamp> imageFile = StampOf<FileStamp>(folder / imageName);
  // A file counts as written when its time or size differs from the last stamp, or when there was
  // no stamp. On the opening frame existing files only set the baseline. Both comparisons must be
  // made before the stamps are replaced below.
  const bool exported = !opened && layoutFile.has_value() && layoutFile != layoutFile_;
  const bool copied = !opened && imageFile.has_value() && imageFile != imageFile_;
  layoutFile_ = layoutFile;
  imageFile_ = imageFile;
  if (exported) Print(out, frame, "exported " + layoutName);
  if (copied) {
    Print(out, frame, "thumbnail " + imageName);
    // The image is there, so a cloud question still pending no longer matters.
    cloud_.reset();
  } else if (exported) {
    // The image is copied when the cloud answers: ask it too, to tell "none" from "not yet".
    auto answer = std::make_shared<CloudAnswer>();
    cloud_ = answer;
    gamecore::PlatformServices::ReadCloudBytes(imageName, [answer](const std::optional<std::vector<std::uint8_t>>& bytes) {
      answer->found = bytes.has_value();
    });
  }
  // Tested each frame until the answer is set, and already in this one if the callback ran at
  // once. A found image prints nothing here, because its line comes from the file's stamp.
  if (cloud_ != nullptr && cloud_->found.has_value()) {
    if (!*cloud_->found) Print(out, frame, "no thumbnail");
    cloud_.reset();
  }
}

// Also runs without an editor: panel then stays empty, which lets a panel that was open be
// reported as closed. The inspector is looked at only when the settings object is missing or
// inactive.
void EditorTrace::TracePanels(long long frame, std::ostream& out) {
  const gamecore::LevelEditorController* editor = gamecore::LevelEditorController::Instance();
  std::string panel;
  std::vector<std::string> lines;
  const engine::GameObject* settingsObject = editor != nullptr ? editor->levelSettingsPanel.Get() : nullptr;
  const gamecore::CellInspectorPanel* inspector = editor != nullptr ? editor->cellInspector.Get() : nullptr;
  if (settingsObject != nullptr && settingsObject->ActiveInHierarchy()) {
    if (const auto* settings = const_cast<engine::GameObject*>(settingsObject)->GetComponent<gamecore::LevelSettingsPanel>()) {
      panel = "settings";
      lines = SettingsLines(*settings);
    }
  } else if (inspector != nullptr && inspector->GetGameObject().ActiveInHierarchy()) {
    panel = "inspector";
    lines = InspectorLines(*inspector);
  }
  // The old panel's end comes before the new one's lines: going from settings to the inspector
  // prints "settings closed" and then the inspector in full.
  if (panel != panel_ && !panel_.empty()) Print(out, frame, panel_ + " closed");
  const bool opened = panel != panel_;
  for (const std::string& line : lines) {
    // Lines are looked up by text, not by position, so a marker line added in the middle prints
    // alone and those after it are not repeated. A line that disappears prints nothing.
    if (opened || std::find(panelLines_.begin(), panelLines_.end(), line) == panelLines_.end()) Print(out, frame, line);
  }
  panel_ = panel;
  panelLines_ = std::move(lines);
}

void EditorTrace::TraceRadial(long long frame, std::ostream& out) {
  const gamecore::LevelEditorController* editor = gamecore::LevelEditorController::Instance();
  gamecore::RadialChoiceMenu* menu = editor != nullptr ? editor->radialMenu.Get() : nullptr;
  // Subscribes once per menu: the id tells a new menu from the known one, and listening_ covers
  // the time before the first. Without the test each frame would add a handler, and one choice
  // would print many times.
  if (menu != nullptr && (!listening_ || menu->Id() != menuId_)) {
    // The handler only queues the index, since it has neither frame number nor stream. It captures
    // this, so the trace must stay at its address for as long as the menu can call it.
    menu->chosen.Add(engine::Delegate<void(std::int32_t)>::Lambda(menu, [this](std::int32_t index) { chosen_.push_back(index); }));
    listening_ = true;
    menuId_ = menu->Id();
  }
  const auto radial = [&](const std::string& line) { out << "radial: frame " << frame << ": " << line << "\n"; };
  // Printed before the open test, so a choice that closes the menu reads "chosen 2" and then
  // "closed".
  for (const std::int32_t index : chosen_) radial("chosen " + std::to_string(index));
  chosen_.clear();
  const engine::GameObject* root = menu != nullptr ? menu->root.Get() : nullptr;
  const bool open = root != nullptr && root->ActiveInHierarchy();
  if (!open) {
    if (radialOpen_) radial("closed");
    radialOpen_ = false;
    rowLines_.clear();
    // -2 stands for no sector printed yet, so a menu that opens again reports its sector at once,
    // a value of -1 as "lit none".
    lit_ = -2;
    return;
  }
  if (!radialOpen_) {
    const gamecore::RadialChoiceMenu* live = menu;
    radial("open " + UiTrace::Quote(live->title.Get() != nullptr ? live->title->GetText() : std::string()));
  }
  std::vector<std::string> rows;
  // Rows and options are paired by index and the shorter list ends the loop: 4 options with 6 rows
  // print rows 0 to 3.
  for (std::size_t i = 0; i < menu->options.size() && i < menu->rows.size(); ++i) {
    const gamecore::RadialChoiceRow* row = menu->rows[i].Get();
    std::string line = "row " + std::to_string(i) + " " + UiTrace::Quote(row != nullptr ? row->LabelText() : std::string());
    const engine::GameObject* lock = row != nullptr ? row->lockObject.Get() : nullptr;
    if (lock != nullptr && lock->ActiveSelf()) line += " | locked";
    if (menu->options[i].disabled) line += " | disabled";
    rows.push_back(line);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // radialOpen_ is still false on the first open frame, so all rows print then and later only
    // new or altered ones. It must not be set before this loop.
    if (!radialOpen_ || i >= rowLines_.size() || rows[i] != rowLines_[i]) radial(rows[i]);
  }
  rowLines_ = std::move(rows);
  radialOpen_ = true;
  if (menu->LitSector() != lit_) {
    radial(menu->LitSector() < 0 ? std::string("lit none") : "lit " + std::to_string(menu->LitSector()));
    lit_ = menu->LitSector();
  }
}

// Meant to run once per frame. The radial menu and the panels are traced before the open test, so
// that their closing is reported even when the editor is gone; on an opening frame their lines
// therefore come before "open".
void EditorTrace::AfterFrame(long long frame, std::ostream& out) {
  const gamecore::LevelEditorController* editor = gamecore::LevelEditorController::Instance();
  const gamecore::SessionController* session = gamecore::SessionController::Instance();
  const bool open = editor != nullptr && session != nullptr && session->IsEditing();
  TraceRadial(frame, out);
  TracePanels(frame, out);
  if (!open) {
    if (open_) Print(out, frame, "closed");
    open_ = false;
    // An empty text differs from those built below, so the palette, the held piece and the dirty
    // flag print again at the next opening. The file stamps can stay, because the opening frame
    // replaces them without comparing.
    palette_.clear();
    held_.clear();
    dirty_.clear();
    board_.clear();
    cell_.clear();
    cloud_.reset();
    return;
  }
  // Remembered before open_ is set, since TraceBoard and TraceExport still need to know that this
  // is the opening frame.
  const bool opened = !open_;
  if (!open_) {
    const gamecore::MapLayoutRecord& layout = session->editedLayout;
    // A layout without a text key shows its level id as the title.
    const std::string title = layout.textKeyA.empty() ? layout.levelId : gamecore::Localization::Get(layout.textKeyA);
    std::size_t objects = 0;
    for (const engine::Ref<gamecore::BoardObject>& entry : gamecore::HexGridRegistry::GetObjects()) {
      // Plain objects are left out as in TraceBoard, while the tile count below is the registry's
      // full size.
      if (const gamecore::BoardObject* object = entry.Get(); object != nullptr && !object->IsPlain()) ++objects;
    }
    std::string origin = "none";
    if (const engine::Camera* camera = engine::Camera::Main()) {
      const engine::Vector3 point = camera->WorldToViewportPoint(gamecore::HexGridRegistry::CellToWorld({0, 0}));
      // The viewport point is scaled to pixels and rounded: x 0.5 at a width of 1920 gives 960.
      origin = "(" + std::to_string(static_cast<int>(std::lround(point.x * static_cast<float>(camera->PixelWidth())))) +
               ", " + std::to_string(static_cast<int>(std::lround(point.y * static_cast<float>(camera->PixelHeight())))) + ")";
    }
    Print(out, frame,
          "open " + UiTrace::Quote(layout.levelId) + " | " + UiTrace::Quote(title) + " | half size " +
              std::to_string(layout.shape.halfSize) + " | tiles " +
              std::to_string(gamecore::HexGridRegistry::GetTiles().size()) + " | objects " + std::to_string(objects) +
              " | cell (0, 0) at " + origin);
    open_ = true;
  }
  const std::string palette =
      "palette category " + std::to_string(editor->category) + " | item " + std::to_string(editor->selectedItem);
  if (palette != palette_) Print(out, frame, palette);
  palette_ = palette;
  const std::string held = "held " + Held(*editor);
  if (held != held_) Print(out, frame, held);
  held_ = held;
  const std::string dirty = editor->IsDirty() ? "dirty" : "clean";
  if (dirty != dirty_) Print(out, frame, dirty);
  dirty_ = dirty;
  TraceBoard(frame, out, opened);
  TraceExport(frame, out, opened);
}

}  // namespace player
