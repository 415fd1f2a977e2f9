// The player's trace of the level editor.
#include "player/editor_trace.h"

#include <ostream>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/localization.h"
#include "player/ui_trace.h"

namespace player {
namespace {

void Print(std::ostream& out, long long frame, const std::string& line) {
  out << "editor: frame " << frame << ": " << line << "\n";
}

std::string Held(const gamecore::LevelEditorController& editor) {
  if (const engine::GameObject* piece = editor.singlePreview.Get()) return piece->Name();
  for (const engine::Ref<engine::GameObject>& part : editor.groupPreview) {
    if (part.Get() != nullptr) return "group";
  }
  return "none";
}

}  // namespace

void EditorTrace::AfterFrame(long long frame, std::ostream& out) {
  const gamecore::LevelEditorController* editor = gamecore::LevelEditorController::Instance();
  const gamecore::SessionController* session = gamecore::SessionController::Instance();
  const bool open = editor != nullptr && session != nullptr && session->IsEditing();
  if (!open) {
    if (open_) Print(out, frame, "closed");
    open_ = false;
    palette_.clear();
    held_.clear();
    dirty_.clear();
    return;
  }
  if (!open_) {
    const gamecore::MapLayoutRecord& layout = session->editedLayout;
    const std::string title = layout.textKeyA.empty() ? layout.levelId : gamecore::Localization::Get(layout.textKeyA);
    Print(out, frame,
          "open " + UiTrace::Quote(layout.levelId) + " | " + UiTrace::Quote(title) + " | tiles " +
              std::to_string(gamecore::HexGridRegistry::GetTiles().size()));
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
}

}  // namespace player
