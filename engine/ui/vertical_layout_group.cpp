// The layout group's pass record.
#include "engine/ui/vertical_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::ui {
namespace {

// Appends one record to a shared log each time a group is enabled; Log returns that log by
// reference and Reset empties it.
std::vector<VerticalLayoutGroup::Pass>& Passes() {
  static std::vector<VerticalLayoutGroup::Pass> passes;
  return passes;
}

}  // namespace

void VerticalLayoutGroup::OnEnable() {
  const ObjectId id = Id();
  // Widened before the shift so the generation keeps its bits: generation 2 and slot 5 pack to
  // 0x200000005.
  Passes().push_back({Time::FrameCount(), (std::uint64_t{id.generation} << 32) | id.slot,
                      GetGameObject().GetTransform().ChildCount()});
}

const std::vector<VerticalLayoutGroup::Pass>& VerticalLayoutGroup::Log() { return Passes(); }
void VerticalLayoutGroup::Reset() { Passes().clear(); }

}  // namespace engine::ui
