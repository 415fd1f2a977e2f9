// LevelSettingsPanel: the level editor's settings panel over the layout being edited, in three
// tab pages: the title, description, intro and outro texts, the bonus flag, the start lives,
// the board's half-size (a change adds or removes cells at once) and the random seed. Every
// player's change goes straight into the layout and marks the editor dirty. Input context 11 is
// on top while it is open. Also the static tile removal that erasing uses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class BadgeButton;
class OptionStepper;
class StatefulButton;

class LevelSettingsPanel : public engine::Component {
 public:
  static constexpr std::int32_t kMinLives = 1;
  static constexpr std::int32_t kMaxLives = 100;
  static constexpr std::int32_t kMinHalfSize = 5;
  static constexpr std::int32_t kMaxHalfSize = 40;

  // The heading, the three tab captions and the sixteen control labels, in that order.
  std::array<engine::Ref<engine::ui::Text>, 20> labels{};
  engine::Ref<StatefulButton> tabButton0;
  engine::Ref<StatefulButton> tabButton1;
  engine::Ref<BadgeButton> tabButton2;
  std::vector<engine::Ref<engine::GameObject>> tabPages;
  engine::Ref<engine::ui::InputField> titleField;
  engine::Ref<engine::ui::InputField> descriptionField;
  engine::Ref<engine::ui::Toggle> bonusToggle;
  engine::Ref<engine::GameObject> hiddenObject;
  engine::Ref<OptionStepper> livesStepper;  // "1" .. "100"
  engine::Ref<OptionStepper> sizeStepper;   // "5" .. "40"
  engine::Ref<engine::ui::InputField> seedField;
  engine::Ref<engine::ui::InputField> introField;
  engine::Ref<engine::ui::InputField> outroField;
  engine::Ref<engine::GameObject> sceneReferenceA;  // assigned in the scene, not read
  engine::Ref<engine::GameObject> sceneReferenceB;
  std::array<std::vector<engine::Ref<engine::ui::Selectable>>, 3> tabControls{};
  std::int32_t currentTab = 0;  // survives closing the panel

  void ShowTab();
  void SelectTab(std::int32_t tab);
  void PreviousTab();
  void NextTab();
  void RelinkSecondTab();
  void RelinkThirdTab();
  void RefreshFirstTab();
  void RefreshTexts();

  // Bound to the controls.
  void OnTitleEdited();
  void OnDescriptionEdited();
  void OnIntroEdited();
  void OnOutroEdited();
  void OnBonusFlagChanged();
  void OnStartLivesChanged();
  void OnBoardSizeChanged();
  void OnSeedEdited();

  // Removes one tile from the board: its trigger with its markers first; a boost building's
  // whole group (the levels above it closing up); a start tile switches off the region it
  // alone kept alive.
  static void RemoveTile(HexTile* tile);
  // The connected kind-6 tiles from start, breadth first, start first.
  static std::vector<engine::Ref<HexTile>> CollectBoostGroup(HexTile* start);
  // An unsigned 32-bit number: white space around it and a leading sign allowed; none for a
  // negative number, one above 4294967295 or no number.
  static std::optional<std::uint32_t> ParseSeed(std::string_view text);
  // The steppers' option texts, from first to last.
  static std::vector<std::string> NumberOptions(std::int32_t first, std::int32_t last);

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ChangeTab(std::int32_t tab);
  // While the panel fills its own controls, their handlers write nothing.
  bool filling_ = false;
};

}  // namespace gamecore
