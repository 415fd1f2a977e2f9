// The list of enabled UI raycasters and the ray cast over them.
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/ui/event_system.h"

namespace engine::ui {
namespace {

// Keeps one shared list that raycasters join in OnEnable and leave in OnDisable; RaycastAll walks
// it front to back and lets each usable one append its hits to the caller's results.
std::vector<Ref<UiRaycaster>>& Raycasters() {
  static std::vector<Ref<UiRaycaster>> raycasters;  // in enable order
  return raycasters;
}

}  // namespace

void UiRaycaster::RaycastAll(const EventSystem& /*eventSystem*/, const PointerEventData& pointer,
                             std::vector<RaycastResult>& results) {
  // A Raycast override must not enable or disable a raycaster, since that changes the vector under
  // this loop.
  for (const Ref<UiRaycaster>& ref : Raycasters()) {
    if (UiRaycaster* raycaster = ref.Get(); raycaster != nullptr && raycaster->IsActiveAndEnabled()) {
      raycaster->Raycast(pointer, results);
    }
  }
}

void UiRaycaster::OnEnable() { Raycasters().emplace_back(this); }

void UiRaycaster::OnDisable() {
  auto& list = Raycasters();
  const ObjectId id = Id();
  // Entries are matched by id, so no reference has to be resolved, and the remaining ones keep
  // their enable order.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<UiRaycaster>& r) { return r.Id() == id; }),
             list.end());
}

void UiRaycaster::Reset() { Raycasters().clear(); }

}  // namespace engine::ui
