// FeatureDetailPopup: the live detail popup of a tile feature: the tile's goal, the feature's
// hit-point modifier and value, its perk and the perk's tier. While shown it follows the perk's
// uses and tier rises.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class PerkBase;
class TileFeature;

class FeatureDetailPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> subtitleText;
  engine::Ref<engine::GameObject> goalSection;  // active when the tile has a goal
  engine::Ref<engine::ui::Image> goalIcon;
  engine::Ref<engine::ui::Text> goalTitleText;
  engine::Ref<engine::ui::Text> goalText;
  engine::Ref<GoalStatusWidget> goalWidget;
  engine::Ref<engine::ui::Image> perkIcon;
  engine::Ref<engine::ui::Text> perkTitleText;
  engine::Ref<engine::ui::Text> perkText;
  engine::Ref<engine::ui::Text> hitPointText;
  engine::Ref<engine::ui::Text> featureLabel;
  engine::Ref<engine::ui::Text> featureValueText;
  engine::Ref<engine::GameObject> tierSection;  // active when the feature has a perk
  engine::Ref<engine::ui::Text> tierCaption;
  engine::Ref<engine::ui::Text> perkValueText;
  engine::Ref<engine::ui::Text> tierLabel;
  engine::Ref<engine::ui::Text> tierText;
  engine::Ref<engine::ui::Text> tierProgressText;  // uses / next threshold
  engine::Ref<TileFeature> target;  // the feature shown

  // The tier of a perk used u times: 0 to 5.
  static int TierOf(int uses);

  virtual void Show(TileFeature& feature);
  // Only while current; the listeners are removed only from a feature and perk still alive.
  void Hide() override;
  void Refresh() override;
  void RefreshPerkTier();

 private:
  PerkBase* Perk() const;
};

}  // namespace gamecore
