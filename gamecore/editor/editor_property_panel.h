// EditorPropertyPanel: the level editor's panel for a boost building (a connected group of
// kind-6 tiles): its name and level, and the rows every inspector shows for the tile. Input
// context 14 is on top while it is open.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class BoostBuilding;
class CellInspectorSection;
class EditorListRow;
class HexTile;
class MarkerLinkList;
class OptionStepper;

class EditorPropertyPanel : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::Text>, 5> labels{};  // localised, in field order
  engine::Ref<engine::ui::InputField> nameField;
  engine::Ref<OptionStepper> levelStepper;  // building level, shown 1-based
  engine::Ref<EditorListRow> attachmentRow;
  engine::Ref<CellInspectorSection> triggerSection;
  engine::Ref<MarkerLinkList> markerList;
  std::vector<engine::Ref<engine::ui::Selectable>> controlList;  // vertical navigation order
  std::vector<engine::Ref<BoostBuilding>> buildingParts;  // of the building last set up

  void Setup(HexTile* tile);
  void OnNameEdited();
  void OnLevelChanged();
  void RelinkNavigation();
  void RefreshTexts();

  // The level options for B boost-building parts: "1" to "B / 6", at least "1".
  static std::vector<std::string> LevelOptions(std::size_t parts);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace gamecore
