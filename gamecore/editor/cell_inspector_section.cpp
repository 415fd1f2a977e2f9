// The trigger removal of the editor's trigger section.
#include "gamecore/editor/cell_inspector_section.h"

#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/presentation/marker_base.h"

namespace gamecore {

void CellInspectorSection::RemoveTrigger(ProximityEventTrigger* trigger) {
  if (trigger == nullptr) return;
  const std::int32_t number = trigger->number;
  // A marker's link id is the number of the trigger it belongs to.
  for (MarkerBase* marker : engine::FindObjectsOfType<MarkerBase>(true)) {
    if (marker->LinkId == number) {
      engine::Runtime::Current().Destroy(marker);
    } else if (marker->LinkId > number) {
      --marker->LinkId;
    }
  }
  const std::vector<engine::Ref<ProximityEventTrigger>> triggers = ProximityEventTrigger::AllTriggers();
  for (const auto& other : triggers) {
    ProximityEventTrigger* live = other.Get();
    if (live != nullptr && live != trigger && live->number > number) --live->number;
  }
  engine::Runtime::Current().Destroy(trigger);
}

}  // namespace gamecore
