// Stand-ins for the presentation services the board calls.
#include "gamecore/board/presentation_services.h"

namespace gamecore {
namespace {

std::vector<RenderEffectDriver::Trigger>& Triggers() {
  static std::vector<RenderEffectDriver::Trigger> triggers;
  return triggers;
}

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

void RenderEffectDriver::TriggerAt(engine::Vector3 position, float strength) {
  Triggers().push_back({position, strength, false});
}

void RenderEffectDriver::TriggerFixed(engine::Vector3 position) {
  Triggers().push_back({position, kFixedStrength, true});
}

const std::vector<RenderEffectDriver::Trigger>& RenderEffectDriver::Triggered() { return Triggers(); }

void RenderEffectDriver::Reset() { Triggers().clear(); }

}  // namespace gamecore
