// UnlockEntryWidget: one unlockable kind's entry in the edited layout's unlock list: none,
// unlocked from the start, or unlocked at a total-score threshold (100 to 20000).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class OptionStepper;

class UnlockEntryWidget : public engine::Component {
 public:
  std::int32_t unlockKind = 1;  // set in the scene, one widget per kind 1 to 13
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Text> captionLabel;
  engine::Ref<OptionStepper> modeStepper;  // none, from the start, at a threshold
  engine::Ref<engine::GameObject> thresholdRow;
  engine::Ref<engine::ui::Text> thresholdCaption;
  engine::Ref<OptionStepper> thresholdStepper;

  void Refresh();
  void OnModeChanged();
  void OnThresholdChanged();

 protected:
  void OnEnable() override { Refresh(); }

 private:
  bool filling_ = false;
};

}  // namespace gamecore
