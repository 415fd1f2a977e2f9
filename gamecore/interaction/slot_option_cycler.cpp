// Option lists per slot, stepping, the selection listener and the per-frame confirm.
#include "gamecore/interaction/slot_option_cycler.h"

#include <algorithm>

#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/interaction/selection_slots.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

// Keeps an option list and a remembered index per slot, while the selected object itself lives in
// SelectionSlots. Stepping starts from the object the slot holds now, puts the neighbouring option
// into the slot, and the resulting SelectionChanged brings the new position back into indices_.
// That listener is attached only while the component is enabled, so stepping relies on it to keep
// the index current. Update separately turns the confirm press into a click on slot 0.
void SlotOptionCycler::SetOptions(std::int32_t slot, std::shared_ptr<OptionList> list, std::int32_t start,
                                  std::int32_t maximum) {
  if (!list) return;
  // Cutting makes a new list, so the caller's stays whole: a maximum of 3 on 5 options stores a
  // copy of the first 3. A shorter list is stored as it is and stays shared with the caller.
  if (maximum > 0 && list->size() >= static_cast<std::size_t>(maximum)) {
    list = std::make_shared<OptionList>(list->begin(), list->begin() + maximum);
  }
  const auto length = static_cast<std::int32_t>(list->size());
  options_[slot] = list;
  // With 4 options a start of 9 becomes 3 and -2 becomes 0. An empty list also gives 0, which
  // SelectIndex then rejects as out of range.
  const std::int32_t index = std::max(0, std::min(start, length - 1));
  // Stored here because SelectIndex does not do it and the listener hears nothing when the slot is
  // locked or already holds this option.
  indices_[slot] = index;
  SelectIndex(slot, index);
}

// The object now in the selection slot stays selected; only the cycling data goes.
bool SlotOptionCycler::RemoveSlot(std::int32_t slot) {
  options_.erase(slot);
  return indices_.erase(slot) > 0;
}

// Puts the remembered option back, for example after the pointer selected something outside the
// list, which leaves the stored index alone.
void SlotOptionCycler::Refresh(std::int32_t slot) { SelectIndex(slot, GetIndex(slot)); }

void SlotOptionCycler::SelectIndex(std::int32_t slot, std::int32_t index) {
  const OptionList* list = Options(slot);
  if (list == nullptr || index < 0 || index >= static_cast<std::int32_t>(list->size())) return;
  if (SelectionSlots* slots = SelectionSlots::Instance()) slots->Set(slot, (*list)[static_cast<std::size_t>(index)]);
}

void SlotOptionCycler::Next(std::int32_t slot) {
  SelectIndex(slot, StepIndex(slot, +1));
  PlayOptionSound();
}

void SlotOptionCycler::Previous(std::int32_t slot) {
  SelectIndex(slot, StepIndex(slot, -1));
  PlayOptionSound();
}

// When the slot's object is no option, the stored index comes back without a step, so the first
// Next or Previous returns to the remembered option and the second one moves on.
std::int32_t SlotOptionCycler::StepIndex(std::int32_t slot, std::int32_t delta) const {
  const auto [found, position] = FindSelectedIndex(slot);
  if (!found) return GetIndex(slot);
  const OptionList* list = Options(slot);
  if (list == nullptr || list->empty()) return 0;
  return Wrap(position, static_cast<std::int32_t>(list->size()), delta);
}

std::int32_t SlotOptionCycler::Wrap(std::int32_t value, std::int32_t count, std::int32_t delta) {
  if (count <= 0) return value;
  const std::int32_t wrapped = (value + delta) % count;
  // The remainder takes the sign of the dividend: stepping back from 0 among 4 gives -1 % 4 = -1,
  // lifted to 3. Stepping on from 3 gives 4 % 4 = 0.
  return wrapped < 0 ? wrapped + count : wrapped;
}

std::int32_t SlotOptionCycler::OptionCount(std::int32_t slot) const {
  const OptionList* list = Options(slot);
  return list == nullptr ? 0 : static_cast<std::int32_t>(list->size());
}

std::int32_t SlotOptionCycler::GetIndex(std::int32_t slot) const {
  const auto found = indices_.find(slot);
  return found == indices_.end() ? 0 : found->second;
}

std::pair<bool, std::int32_t> SlotOptionCycler::FindSelectedIndex(std::int32_t slot) const {
  std::int32_t index = -1;
  const OptionList* list = Options(slot);
  const SelectionSlots* slots = SelectionSlots::Instance();
  SelectableTarget* selected = slots != nullptr ? slots->Get(slot) : nullptr;
  if (list != nullptr && selected != nullptr) {
    // Compares pointers and stops at the first match, so an option listed twice is found at its
    // earlier place.
    const auto at = std::find(list->begin(), list->end(), selected);
    if (at != list->end()) index = static_cast<std::int32_t>(at - list->begin());
  }
  return {index >= 0, index};
}

void SlotOptionCycler::ConfirmSlot(std::int32_t slot) {
  SelectionSlots* slots = SelectionSlots::Instance();
  if (slots == nullptr) return;
  // Works across the two unrelated interfaces because it checks the real object; an empty slot or
  // an object without a primary click ends the confirm here.
  auto* target = dynamic_cast<PrimaryClickTarget*>(slots->Get(slot));
  if (target == nullptr) return;
  if (!target->IsConfirmPressed(slot)) return;
  target->Click();
  // PointerController ignores mouse presses shortly after this mark, so one confirm does not lead
  // to a second click.
  KeyBindings::MarkKeyUsed(InputKey::Enter);
}

const SlotOptionCycler::OptionList* SlotOptionCycler::Options(std::int32_t slot) const {
  const auto found = options_.find(slot);
  return found == options_.end() ? nullptr : found->second.get();
}

void SlotOptionCycler::OnEnable() {
  if (SelectionSlots* slots = SelectionSlots::Instance()) {
    slots->SelectionChanged.Add(
        engine::Delegate<void(std::int32_t, SelectableTarget*)>::Member<&SlotOptionCycler::OnSelectionChanged>(this));
  }
}

void SlotOptionCycler::OnDisable() {
  if (SelectionSlots* slots = SelectionSlots::Instance()) {
    slots->SelectionChanged.Remove(
        engine::Delegate<void(std::int32_t, SelectableTarget*)>::Member<&SlotOptionCycler::OnSelectionChanged>(this));
  }
}

void SlotOptionCycler::Update() { ConfirmSlotZero(); }

void SlotOptionCycler::OnSelectionChanged(std::int32_t slot, SelectableTarget* object) {
  // Clearing a slot raises the event with null; skipping it keeps the index, so Refresh can
  // restore the option later.
  if (object == nullptr) return;
  const auto [found, position] = FindSelectedIndex(slot);
  // The listener runs after the slot took the object, so the slot's object is this one.
  if (found) indices_[slot] = position;
}

void SlotOptionCycler::PlayOptionSound() const {
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* pool = SfxPool::Instance();
  // A missing hub or pool only costs the sound; the step has already been made.
  if (hub == nullptr || pool == nullptr) return;
  pool->Play2D(hub->selectionMove);
}

}  // namespace gamecore
