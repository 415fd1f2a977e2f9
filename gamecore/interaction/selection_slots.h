// SelectionSlots: one selected object per slot id, with a lock per slot. The scene's instance
// is stored when it wakes. Setting a slot tells the new object Select every time and the
// replaced one Deselect; SelectionChanged is raised when a slot's object changes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "gamecore/input/input_links.h"
#include "gamecore/interaction/selectable_target.h"

namespace gamecore {

class SelectionSlots : public engine::Component {
 public:
  // The live instance, or null.
  static SelectionSlots* Instance();

  // (slot, the new object or null).
  engine::Event<std::int32_t, SelectableTarget*> SelectionChanged;

  // The slot's object; null when empty or when its object was destroyed.
  SelectableTarget* Get(std::int32_t slot) const;
  // Nothing for a locked slot or a null object. A new object is stored, SelectionChanged is
  // raised, then the previous object (if any) is deselected; Select runs in every case.
  void Set(std::int32_t slot, SelectableTarget* object);
  // An unlocked slot holding an object: Deselect, empty the slot, raise SelectionChanged.
  void Clear(std::int32_t slot);
  // Clear for every slot id present, over a copy of the ids.
  void ClearAll();
  bool IsLocked(std::int32_t slot) const;
  void SetLocked(std::int32_t slot, bool locked);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::int32_t, bool> locks_;
  std::map<std::int32_t, InterfaceRef<SelectableTarget>> selection_;
  std::vector<std::int32_t> order_;  // slot ids in the order they first appeared
};

}  // namespace gamecore
