// The marker's step.
#include "gamecore/widgets/selected_marker_follower.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/input/input_mode.h"

namespace gamecore {

// Reads the event system's current selection each frame and passes its rectangle to
// PointerFollower::AlignBelowTarget. Without an event system, a selection or a rectangle on the
// selected object, the marker is left where it was last placed.
void SelectedMarkerFollower::Update() {
  if (!InputMode::IsGamepadMode()) return;
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  const engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  if (selected == nullptr) return;
  const auto* target = selected->GetComponent<engine::ui::RectTransform>();
  if (target == nullptr) return;
  PointerFollower::AlignBelowTarget(*Marker, *target);
}

}  // namespace gamecore
