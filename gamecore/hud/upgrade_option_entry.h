// UpgradeOptionEntry: one upgrade's row in an option group, with its status and ownership
// icons; hovering or selecting it shows the upgrade in the panel.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class UpgradeBase;
class UpgradeHost;
class UpgradeOptionGroup;

class UpgradeOptionEntry : public engine::Component,
                           public engine::ui::ISelectHandler,
                           public engine::ui::IPointerEnterHandler {
 public:
  std::int32_t UpgradeId = 0;
  engine::Ref<UpgradeOptionGroup> Group;
  engine::Ref<engine::ui::Image> StatusIcon;
  engine::Ref<engine::ui::Sprite> OwnedSprite;
  engine::Ref<engine::ui::Sprite> LockedSprite;
  engine::Ref<engine::ui::Sprite> AvailableSprite;
  engine::Ref<engine::GameObject> SelectedMark;
  engine::Ref<engine::ui::Image> OwnershipIcon;
  engine::Ref<engine::ui::Sprite> OwnedIconSprite;
  engine::Ref<engine::ui::Sprite> NotOwnedIconSprite;
  std::shared_ptr<UpgradeBase> Upgrade;  // a fresh one at every refresh; none before the first

  void Refresh(UpgradeHost& host);
  void OnHighlighted();

  void OnSelect(engine::ui::BaseEventData& eventData) override;
  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
};

}  // namespace gamecore
