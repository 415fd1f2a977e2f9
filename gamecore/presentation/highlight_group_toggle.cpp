// HighlightGroupToggle: show and hide.
#include "gamecore/presentation/highlight_group_toggle.h"

namespace gamecore {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (auto* live = object.Get()) live->SetActive(active);
  }
}

}  // namespace

void HighlightGroupToggle::Show() {
  SetAllActive(objects, true);
  if (auto* extra = extraObject.Get()) extra->SetActive(true);
}

void HighlightGroupToggle::Hide() {
  SetAllActive(objects, false);
  if (auto* extra = extraObject.Get()) extra->SetActive(false);
}

}  // namespace gamecore
