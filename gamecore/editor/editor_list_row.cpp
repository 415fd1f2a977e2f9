// The inspectors' attachment row.
#include "gamecore/editor/editor_list_row.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/localization.h"

namespace gamecore {

// The new target is stored before the toggle is set, because a changed state runs OnToggled at
// once and that handler writes to whatever tile and object hold. The tile wins when both are live.
void EditorListRow::Setup(HexTile* forTile, BoardObject* forObject) {
  tile = forTile;
  object = forObject;
  engine::ui::Toggle* live = toggle.Get();
  if (live == nullptr) return;
  if (const HexTile* t = tile.Get()) {
    live->SetIsOn(t->attachmentB);
  } else if (const BoardObject* o = object.Get()) {
    live->SetIsOn(o->showIndicator);
  }
}

// Writes the toggle's state into the target's flag, then makes the overhead visual match it. A
// missing toggle counts as off.
void EditorListRow::OnToggled() {
  const engine::ui::Toggle* live = toggle.Get();
  const bool on = live != nullptr && live->IsOn();
  engine::Runtime& runtime = engine::Runtime::Current();
  if (HexTile* t = tile.Get()) {
    t->attachmentB = on;
    if (on) {
      t->ShowAttachmentB();
    } else {
      if (engine::GameObject* instance = t->attachmentBInstance.Get()) runtime.Destroy(instance);
      // Clearing the reference at once keeps later code from reaching an instance already handed
      // over for destruction.
      t->attachmentBInstance = nullptr;
    }
  } else if (BoardObject* o = object.Get()) {
    o->showIndicator = on;
    if (on) {
      o->ShowVisual();
    } else {
      if (engine::GameObject* instance = o->indicator.Get()) runtime.Destroy(instance);
      o->indicator = nullptr;
    }
  }
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetDirty();
}

void EditorListRow::RefreshTexts() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Label i takes key i, so the two arrays must keep the same order.
    if (engine::ui::Text* label = labels[i].Get()) label->SetText(Localization::Get(editor_names::kListRowLabelKeys[i]));
  }
}

}  // namespace gamecore
