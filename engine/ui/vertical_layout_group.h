// A layout group that stacks its children from the top. Placement itself is not computed: each
// layout pass is recorded (the layout log), and a pass runs whenever the group is enabled, so
// switching it off and on again asks for exactly one new pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {

class VerticalLayoutGroup : public Component {
 public:
  struct Pass {
    std::int64_t frame = 0;
    std::uint64_t group = 0;  // the group's packed object id
    std::size_t children = 0;  // children of its object at the pass
  };
  static const std::vector<Pass>& Log();
  static void Reset();

 protected:
  void OnEnable() override;
};

}  // namespace engine::ui
