// The selection slots.
#include "gamecore/interaction/selection_slots.h"

#include <algorithm>

#include "engine/core/scene_instance.h"

namespace gamecore {

// Records which object each slot id holds and tells the objects and the listeners about changes.
// Callers reach the component through Instance, which Awake claims and OnDestroy releases. Set and
// Clear both stop at a locked slot, so ClearAll leaves locked slots as they are.
SelectionSlots* SelectionSlots::Instance() { return engine::SceneInstance<SelectionSlots>::Get(); }

SelectableTarget* SelectionSlots::Get(std::int32_t slot) const {
  const auto found = selection_.find(slot);
  return found == selection_.end() ? nullptr : found->second.Get();
}

void SelectionSlots::Set(std::int32_t slot, SelectableTarget* object) {
  if (IsLocked(slot) || object == nullptr) return;
  SelectableTarget* previous = Get(slot);
  if (object != previous) {
    // Must be tested before the indexing below creates the entry. Clear leaves the entry in place
    // with a null, so an id enters order_ only once.
    if (selection_.find(slot) == selection_.end()) order_.push_back(slot);
    selection_[slot] = object;
    SelectionChanged.Raise(slot, object);
    if (previous != nullptr) previous->Deselect();
  }
  object->Select();
}

void SelectionSlots::Clear(std::int32_t slot) {
  if (IsLocked(slot)) return;
  SelectableTarget* current = Get(slot);
  if (current == nullptr) return;
  // Runs while the slot still holds the object; listeners hear of the change only once it is
  // empty.
  current->Deselect();
  selection_[slot] = nullptr;
  SelectionChanged.Raise(slot, nullptr);
}

void SelectionSlots::ClearAll() {
  const std::vector<std::int32_t> ids = order_;
  for (const std::int32_t slot : ids) Clear(slot);
}

bool SelectionSlots::IsLocked(std::int32_t slot) const {
  const auto found = locks_.find(slot);
  // A slot that never had a lock set counts as unlocked.
  return found != locks_.end() && found->second;
}

void SelectionSlots::SetLocked(std::int32_t slot, bool locked) { locks_[slot] = locked; }

void SelectionSlots::Reset() { engine::SceneInstance<SelectionSlots>::Reset(); }

void SelectionSlots::Awake() { engine::SceneInstance<SelectionSlots>::Claim(this); }
void SelectionSlots::OnDestroy() { engine::SceneInstance<SelectionSlots>::Release(this); }

}  // namespace gamecore
