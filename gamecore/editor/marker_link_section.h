// MarkerLinkSection: one marker slot of an inspected tile or board object: whether a marker
// occupies the slot, which proximity trigger it answers to and its kind. A marker's slot id is
// its MarkerParam (0-based, contiguous on its object), its trigger its LinkId.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class MarkerBase;
class OptionStepper;

class MarkerLinkSection : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::Text>, 2> labels{};
  engine::Ref<engine::ui::Toggle> presenceToggle;
  engine::Ref<engine::GameObject> triggerRow;
  engine::Ref<engine::ui::Text> triggerLabel;
  engine::Ref<OptionStepper> triggerStepper;  // "1" .. number of proximity triggers
  engine::Ref<engine::ui::Text> triggerHintLabel;
  engine::Ref<engine::GameObject> kindRow;
  engine::Ref<engine::ui::Text> kindHeading;
  engine::Ref<OptionStepper> kindStepper;  // the three marker kinds
  engine::Ref<engine::ui::Text> kindLabel;  // the marker kind's description
  engine::Event<> changed;  // a marker was added or removed
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;
  std::int32_t slotId = 0;

  void Setup(HexTile* forTile, BoardObject* forObject, std::int32_t slot);
  // Bound to the presence toggle, the trigger stepper and the kind stepper.
  void OnPresenceToggled();
  void OnTriggerChanged();
  void OnKindChanged();

  void RebuildOptions();
  // The target's markers (the tile when live, else the object); none without a target.
  std::vector<MarkerBase*> FindMarkers() const;
  MarkerBase* FindSlotMarker() const;
  // The target's game object; null when neither tile nor object is live.
  engine::GameObject* TargetObject() const;

  static std::string KindOptionText(std::int32_t kind);
  static std::string KindDescriptionText(std::int32_t kind);

 private:
  void ShowRows(bool shown);
  // Shows the marker's trigger (index = trigger number - 1); a trigger without an option shows
  // the nearest one, without an event, and keeps the marker's link.
  void ShowTrigger(std::int32_t index, bool notify);
  // While the section fills its own controls, their handlers leave the marker alone.
  bool filling_ = false;
};

}  // namespace gamecore
