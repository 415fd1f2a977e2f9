// Hover enter and exit, clicks and the confirm question of hover targets.
#include "gamecore/interaction/hover_target.h"

#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_state.h"

namespace gamecore {
namespace {

// Keeps a target's hover flag, highlight and hover events in step, behind one enable switch that
// all targets share. Select and Deselect reach the virtual OnHoverEnter and OnHoverExit, as do a
// click with LeaveHoverOnClick and the disabling of a hovered target. HoverRevealTarget wraps that
// pair to switch its extra object first and then runs the base step.
bool& HoveringFlag() {
  static bool enabled = true;
  return enabled;
}

}  // namespace

bool HoverTarget::HoveringEnabled() { return HoveringFlag(); }
void HoverTarget::SetHoveringEnabled(bool enabled) { HoveringFlag() = enabled; }
void HoverTarget::InitStatics() { HoveringFlag() = true; }

bool HoverTarget::OnHoverEnter() {
  if (hovered_) return false;
  if (!HoveringEnabled()) return false;
  hovered_ = true;
  if (RendererMaterialSwapper* swapper = highlight.Get()) swapper->SetHighlightAmount(1.0f);
  HoverEntered.Raise();
  return true;
}

void HoverTarget::OnHoverExit() {
  hovered_ = false;
  if (RendererMaterialSwapper* swapper = highlight.Get()) swapper->SetHighlightAmount(0.0f);
  HoverExited.Raise();
}

void HoverTarget::OnClick() {
  // The exit comes first, so Clicked listeners already read IsHovered() as false.
  if (LeaveHoverOnClick) OnHoverExit();
  Clicked.Raise();
}

bool HoverTarget::IsConfirmPressed(std::int32_t player) {
  const auto button = static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId());
  if (InputState::TryConsumePlayerPress(static_cast<InputPlayer>(player), button, false)) return true;
  return player == 0 && InputState::TryConsumeKeyPress(InputKey::Enter, false);
}

void HoverTarget::OnSecondaryClick() { SecondaryClicked.Raise(); }

void HoverTarget::OnDisable() {
  // A hovered target leaves through the virtual exit, which also hides a reveal object and raises
  // HoverExited. One that is not hovered just has its highlight set to 0, without an event.
  if (hovered_) {
    OnHoverExit();
  } else if (RendererMaterialSwapper* swapper = highlight.Get()) {
    swapper->SetHighlightAmount(0.0f);
  }
}

bool HoverRevealTarget::OnHoverEnter() {
  if (engine::GameObject* reveal = revealObject.Get()) reveal->SetActive(true);
  return HoverTarget::OnHoverEnter();
}

void HoverRevealTarget::OnHoverExit() {
  if (engine::GameObject* reveal = revealObject.Get()) reveal->SetActive(false);
  HoverTarget::OnHoverExit();
}

}  // namespace gamecore
