// EditorTextEditPanel: the level editor's panel for a board object: its info text (the message a
// click on the object shows in play) and its group's name, and the rows every inspector shows
// for the object. Input context 15 is on top while it is open.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class BoardObject;
class CellInspectorSection;
class EditorListRow;
class MarkerLinkList;

class EditorTextEditPanel : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::Text>, 4> labels{};  // localised, in field order
  engine::Ref<engine::ui::InputField> groupNameField;
  engine::Ref<engine::GameObject> indicatorObject;  // shown when the object keeps no tile off its cell
  engine::Ref<engine::ui::InputField> infoTextField;
  engine::Ref<EditorListRow> visualRow;
  engine::Ref<CellInspectorSection> triggerSection;
  engine::Ref<MarkerLinkList> markerList;
  std::vector<engine::Ref<engine::ui::Selectable>> controlList;  // vertical navigation order
  engine::Ref<BoardObject> target;

  void Setup(BoardObject* object);
  void OnInfoTextEdited();
  void OnGroupNameEdited();
  void RelinkNavigation();
  void RefreshTexts();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace gamecore
