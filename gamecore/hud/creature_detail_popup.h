// CreatureDetailPopup: the live detail popup of a hovered creature: its class, the effects it
// carries, its hit points and speed. While shown it follows the creature's hit-point changes.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class Creature;

class CreatureDetailPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> hitPointLabel;
  engine::Ref<engine::ui::Text> hitPointText;
  engine::Ref<engine::ui::Text> speedLabel;
  engine::Ref<engine::ui::Text> speedText;
  // One per effect class: armour, spawn on death, spawner, shield, regeneration, growth, flag.
  std::array<engine::Ref<engine::Component>, 7> effectIcons;
  engine::Ref<Creature> target;  // the creature shown

  void Show(Creature& creature);
  // Only while current; the listener is removed only from a creature still alive.
  void Hide() override;
  void Refresh() override;
  // The hit-point and speed figures.
  void RefreshStats();
};

}  // namespace gamecore
