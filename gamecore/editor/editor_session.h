// What the editor's panels and widgets share about the open editing session: the layout being
// edited (in place; null without a session) and the unsaved-changes flag a player's change sets.
#pragma once

#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_editor_controller.h"

namespace gamecore::editor_session {

inline MapLayoutRecord* EditedLayout() {
  SessionController* session = SessionController::Instance();
  return session != nullptr ? &session->editedLayout : nullptr;
}

inline void MarkDirty() {
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetDirty();
}

}  // namespace gamecore::editor_session
