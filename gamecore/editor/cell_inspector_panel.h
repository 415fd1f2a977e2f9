// CellInspectorPanel: the level editor's panel for one inspected tile (kinds 2, 3, 7 and 8): its
// attachment A, its power's kind (tiles carrying a power), its trigger, its attachment B and its
// markers. Input context 13 is on top while it is open.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class CellInspectorSection;
class EditorListRow;
class MarkerLinkList;
class OptionStepper;

class CellInspectorPanel : public engine::Component {
 public:
  // Localised, in field order: the heading, the power section's two, the rows' and the
  // attachment toggle's.
  std::array<engine::Ref<engine::ui::Text>, 5> labels{};
  engine::Ref<engine::GameObject> powerSection;
  engine::Ref<OptionStepper> powerStepper;  // the sixteen power kinds
  engine::Ref<engine::GameObject> sectionObject;
  engine::Ref<engine::ui::Toggle> attachmentToggle;
  engine::Ref<EditorListRow> attachmentRow;
  engine::Ref<CellInspectorSection> triggerSection;
  engine::Ref<MarkerLinkList> markerList;
  std::vector<engine::Ref<engine::ui::Selectable>> navigationList;
  engine::Ref<HexTile> target;

  void SetTarget(HexTile* tile);
  void Relocalize();
  void RelinkNavigation();
  void OnPowerKindChanged();
  void OnAttachmentToggled();

  // The stepper's sixteen option texts: the power names of kinds 1 to 16.
  static std::vector<std::string> PowerOptions();

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore
