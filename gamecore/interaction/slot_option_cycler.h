// SlotOptionCycler: lets a selection slot step through an ordered option list with next and
// previous, follows the pointer's selections that land on an option, and each frame turns
// player 0's confirm press into a primary click on whatever slot 0 holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/interaction/selectable_target.h"

namespace gamecore {

class SlotOptionCycler : public engine::Component {
 public:
  using OptionList = std::vector<SelectableTarget*>;

  // Stores list (its first maximum items when maximum > 0 and it has at least that many) for
  // the slot, with the index start clamped into the list, and selects that option. A null
  // list: nothing.
  void SetOptions(std::int32_t slot, std::shared_ptr<OptionList> list, std::int32_t start, std::int32_t maximum);
  // Removes the slot's list and index; true when an index was removed.
  bool RemoveSlot(std::int32_t slot);
  void Refresh(std::int32_t slot);
  // Puts option index into the slot when it lies in the list; does not store the index.
  void SelectIndex(std::int32_t slot, std::int32_t index);
  // Step to the next / previous option; the option sound plays in any case.
  void Next(std::int32_t slot);
  void Previous(std::int32_t slot);
  // The selected option's position stepped by delta (wrapping); the stored index when the
  // slot's object is not one of its options.
  std::int32_t StepIndex(std::int32_t slot, std::int32_t delta) const;
  // value when count <= 0; else (value + delta) modulo count, made non-negative.
  static std::int32_t Wrap(std::int32_t value, std::int32_t count, std::int32_t delta);
  std::int32_t OptionCount(std::int32_t slot) const;
  std::int32_t GetIndex(std::int32_t slot) const;
  // (found, position of the slot's object in its list; -1 when not found).
  std::pair<bool, std::int32_t> FindSelectedIndex(std::int32_t slot) const;
  // Clicks the slot's object when it is a primary click target whose confirm (the slot id
  // taken as player) was pressed, then marks Enter used.
  static void ConfirmSlot(std::int32_t slot);
  static void ConfirmSlotZero() { ConfirmSlot(0); }

  // The list stored for the slot, or null.
  const OptionList* Options(std::int32_t slot) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnSelectionChanged(std::int32_t slot, SelectableTarget* object);
  void PlayOptionSound() const;

  std::map<std::int32_t, std::shared_ptr<OptionList>> options_;
  std::map<std::int32_t, std::int32_t> indices_;
};

}  // namespace gamecore
