// UpgradeKindButton: one unlockable kind's button in the upgrade selection panel.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class UpgradeSelectionPanel;

class UpgradeKindButton : public engine::Component {
 public:
  std::int32_t Kind = 0;  // an unlockable kind; 0 the ordinary upgrades, 12 the gated ones
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::GameObject> Marker;  // the upgrade tutorial's pointer
  engine::Ref<UpgradeSelectionPanel> Panel;

  // Selects its kind in its panel; bound to the button's click when it wakes.
  void OnClicked();

 protected:
  void Awake() override;
};

}  // namespace gamecore
