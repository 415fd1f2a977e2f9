// AchievementGridPanel: the title menu's achievements page. A window of 12 cells (three rows of
// four) over the achievement list, the selected entry's title and description, the unlocked
// count, and one navigation step per frame. AchievementGridCell shows one entry's icon with its
// own copy of the icon material and remembers the entry's texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/sprite.h"
#include "gamecore/widgets/scroll_indicator.h"

namespace gamecore {

class AchievementGridPanel;

class AchievementGridCell : public engine::Component {
 public:
  static constexpr const char* kIconStatePropertyName = "_IconState";

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::GameObject> hover;
  std::string title;
  std::string description;
  std::int32_t position = 0;  // in the window, 0 to 11
  engine::Ref<AchievementGridPanel> panel;
  engine::Ref<engine::Material> materialCopy;

  static int IconStateProperty();
  // The highlighted cell, or none.
  static engine::Ref<AchievementGridCell>& Current();

  void Highlight();
  void Unhighlight();
  // state: the icon-state float is 1 when set, else 0.
  void SetContent(engine::ui::Sprite* sprite, const std::string& titleText, const std::string& descriptionText,
                  bool state);
  void OnClicked();
  void ShowHoverMarker();
  void HideHoverMarker();

  static void Reset();

 protected:
  // Prepare and Release.
  void Awake() override;
  void OnDestroy() override;
};

class AchievementGridPanel : public engine::Component {
 public:
  static constexpr std::int32_t kWindow = 12;
  static constexpr const char* kProgressFormat = "{0} {1}/{2}";
  static constexpr const char* kHeadingKey = "achievements.heading";
  static constexpr const char* kTitleKeyFormat = "achievement.{0}.title";
  static constexpr const char* kDescriptionKeyFormat = "achievement.{0}.description";
  static constexpr const char* kHiddenTitleKey = "achievement.hidden.title";
  static constexpr const char* kHiddenDescriptionKey = "achievement.hidden.description";

  // --- references and state, in declaration order ---
  engine::PrefabRef cellPrefab;
  std::vector<engine::Ref<AchievementGridCell>> cells;
  engine::Ref<engine::ui::Text> progressLabel;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::GameObject> gridParent;
  engine::Ref<ScrollIndicator> scrollIndicator;
  engine::Ref<engine::ui::GridLayoutGroup> grid;
  std::int32_t selection = 0;
  std::int32_t windowStart = 0;
  std::int32_t windowEnd = kWindow;

  void Build();
  void HandleNavigation();
  void SelectPrevious();
  void SelectNext();
  void SelectRowAbove();
  void SelectRowBelow();
  void SelectCell(std::int32_t position);
  void Refresh();

 private:
  std::int32_t Columns() const;
  void UnhighlightSelected();
  void PlayMoveSound() const;
};

}  // namespace gamecore
