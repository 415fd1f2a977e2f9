// UiRoot: its instance and the gamepad hint.
#include "gamecore/hud/ui_root.h"

#include "engine/core/scene_instance.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {

// Registers the scene's interface root on wake, withdraws it on destruction, and recomputes the
// gamepad hint from live state. While enabled it listens for control and input context changes,
// and both lead to the same update.
UiRoot* UiRoot::Instance() { return engine::SceneInstance<UiRoot>::Get(); }

void UiRoot::Reset() { engine::SceneInstance<UiRoot>::Reset(); }

void UiRoot::Awake() { engine::SceneInstance<UiRoot>::Claim(this); }
void UiRoot::OnDestroy() { engine::SceneInstance<UiRoot>::Release(this); }

void UiRoot::OnEnable() {
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&UiRoot::UpdateGamepadHint>(this));
  contextSubscription_ = InputContextStack::ContextChanged().Subscribe(
      engine::Delegate<void(std::int32_t)>::Member<&UiRoot::OnContextChanged>(this));
  // Changes made while this was disabled were not heard, so the hint is brought up to date at
  // once.
  UpdateGamepadHint();
}

void UiRoot::OnDisable() {
  bindingsSubscription_ = engine::Subscription();
  contextSubscription_ = engine::Subscription();
}

// The context value is not needed, because the update asks the stack itself.
void UiRoot::OnContextChanged(std::int32_t /*context*/) { UpdateGamepadHint(); }

void UiRoot::UpdateGamepadHint() {
  engine::GameObject* hint = GamepadHint.Get();
  const engine::GameObject* camera = CameraObject.Get();
  if (hint == nullptr || camera == nullptr) return;
  // All four conditions are read afresh on each call. This class subscribes to neither the camera
  // object's state nor idle mode, so a change in those shows at the next call.
  hint->SetActive(InputMode::IsGamepadMode() && InputContextStack::IsGameplayOnTop() && camera->ActiveInHierarchy() &&
                  !IdleTimeout::IsIdleModeActive());
}

}  // namespace gamecore
