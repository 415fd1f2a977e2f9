// CellInspectorSection: the trigger section shared by the editor's inspectors: whether the
// target (the tile when live, else the board object) carries a proximity trigger, and its
// number. Its static trigger removal is also what erasing and removing tiles use.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class ProximityEventTrigger;

class CellInspectorSection : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> titleLabel;
  engine::Ref<engine::ui::Text> toggleLabel;
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::ui::Text> triggerLabel;
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;

  void Relocalize();
  // Stores both; the toggle shows (with notification) whether the target carries a trigger.
  void SetTarget(HexTile* forTile, BoardObject* forObject);
  // Bound to the toggle: on adds a trigger numbered after the last, off removes the target's.
  void OnToggled();
  // The target's trigger, or null.
  ProximityEventTrigger* GetTrigger() const;

  // Removes a trigger with its markers: the markers linked to it are destroyed (at the frame's
  // end; they stay listed until then), higher marker links and trigger numbers close up, then
  // the trigger goes. Nothing for a missing trigger or one already removed.
  static void RemoveTrigger(ProximityEventTrigger* trigger);
  // The trigger label's text for a number.
  static std::string TriggerText(std::int32_t number);

 protected:
  void Start() override { Relocalize(); }
  void OnEnable() override { Relocalize(); }

 private:
  void ShowNumber();
};

}  // namespace gamecore
