// The board-object panel of the level editor.
#include "gamecore/editor/editor_text_edit_panel.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/events/delegate.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/editor_text.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/marker_link_list.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/widgets/navigation_linker.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;

// Used for both adding and removing, so that OnDestroy's delegate matches the one Start
// registered.
engine::Delegate<void()> TextsListener(EditorTextEditPanel* self) {
  return engine::Delegate<void()>::Member<&EditorTextEditPanel::RefreshTexts>(self);
}

// The object's info text lives in its message component; a destroyed one counts as none.
BoardObjectMessage* LiveMessage(BoardObject& object) {
  BoardObjectMessage* message = object.GetGameObject().GetComponent<BoardObjectMessage>();
  // A destroyed component can still be found on the object for a while. If the text is cleared and
  // retyped in that time, the old message is passed over and a new one is added, instead of
  // writing into one about to vanish.
  return message != nullptr && !message->IsPendingDestroy() ? message : nullptr;
}

}  // namespace

void EditorTextEditPanel::Start() {
  RefreshTexts();
  // Stays registered while the panel is disabled, so its labels are already in the right language
  // when it opens again.
  GlobalEvents::LanguageChanged().Add(TextsListener(this));
}

void EditorTextEditPanel::OnDestroy() { GlobalEvents::LanguageChanged().Remove(TextsListener(this)); }

void EditorTextEditPanel::OnEnable() { InputContextStack::Push(InputContext::TextPanel); }

// Leaves the panel's input context and returns to the HUD, however the panel was closed.
void EditorTextEditPanel::OnDisable() {
  InputContextStack::PopIfTop(InputContext::TextPanel);
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->ShowHud();
}

void EditorTextEditPanel::RefreshTexts() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (engine::ui::Text* label = labels[i].Get()) label->SetText(Localization::Get(editor_names::kTextLabelKeys[i]));
  }
}

// Stores the target before filling the fields, since the edit handlers write to target. A null
// object clears it and leaves the fields as they are; later edits then reach no object.
void EditorTextEditPanel::Setup(BoardObject* object) {
  target = object;
  if (object == nullptr) return;
  if (engine::ui::InputField* field = infoTextField.Get()) {
    const BoardObjectMessage* message = LiveMessage(*object);
    // An empty field stands for no message component, the same rule OnInfoTextEdited applies when
    // it writes.
    field->SetText(message != nullptr ? message->messageKey : std::string());
  }
  if (engine::ui::InputField* field = groupNameField.Get()) {
    field->SetText(object->group != nullptr ? object->group->name : std::string());
  }
  // Set in both directions, so the state left by the previously shown object does not linger.
  if (engine::GameObject* indicator = indicatorObject.Get()) indicator->SetActive(!object->ClosesOpenSide());
  if (EditorListRow* row = visualRow.Get()) {
    row->GetGameObject().SetActive(true);
    // With a null tile, the row and the two sections below fall back to the board object.
    row->Setup(nullptr, object);
  }
  if (CellInspectorSection* section = triggerSection.Get()) {
    section->GetGameObject().SetActive(true);
    section->SetTarget(nullptr, object);
  }
  if (MarkerLinkList* list = markerList.Get()) {
    list->GetGameObject().SetActive(true);
    list->Setup(nullptr, object);
  }
  // Linked after the rows are switched on and filled; RelinkNavigation repeats just this step.
  NavigationLinker::LinkVertical(controlList);
  UISelection::Select(groupNameField.Get(), false);
}

// Keeps a message component on the object only while there is text. Typing " Hi " stores "Hi",
// while a field of blanks trims to nothing and removes the component.
void EditorTextEditPanel::OnInfoTextEdited() {
  BoardObject* object = target.Get();
  const engine::ui::InputField* field = infoTextField.Get();
  if (object != nullptr && field != nullptr) {
    const std::string text = TrimWhiteSpace(field->Text());
    BoardObjectMessage* message = LiveMessage(*object);
    if (text.empty()) {
      if (message != nullptr) engine::Runtime::Current().Destroy(message);
    } else {
      // A live component is reused, so repeated edits do not pile up messages on the object.
      if (message == nullptr) message = object->GetGameObject().AddComponent<BoardObjectMessage>();
      message->messageKey = text;
    }
  }
  MarkDirty();
}

void EditorTextEditPanel::OnGroupNameEdited() {
  BoardObject* object = target.Get();
  const engine::ui::InputField* field = groupNameField.Get();
  if (object != nullptr && field != nullptr && object->group != nullptr) {
    // The name is stored on the group, not on this object, so the edit renames the group as a
    // whole. An object without a group has nowhere to keep a name, and the text is dropped.
    object->group->name = TrimWhiteSpace(field->Text());
  }
  MarkDirty();
}

void EditorTextEditPanel::RelinkNavigation() { NavigationLinker::LinkVertical(controlList); }

}  // namespace gamecore
