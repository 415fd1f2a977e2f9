// DefaultSelectionSet: the selectables a panel offers for gamepad navigation; a default
// selection goes to the first of them whose object is active.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class DefaultSelectionSet : public engine::Component {
 public:
  using Sequence = std::vector<engine::Ref<engine::ui::Selectable>>;

  // None until the first add; elements are unique.
  std::optional<Sequence> Items;

  // Selects (clear first) the first element whose object is active in the hierarchy.
  static bool SelectFirstActive(const Sequence* sequence);
  bool HasAny() const { return Items.has_value() && !Items->empty(); }
  void Add(engine::ui::Selectable* selectable);
  void AddRange(const Sequence* sequence);
  bool SelectFirst() { return HasAny() && SelectFirstActive(&*Items); }
};

}  // namespace gamecore
