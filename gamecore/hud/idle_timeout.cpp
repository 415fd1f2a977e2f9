// IdleTimeout: the countdown and the demo's enter and leave routines.
#include "gamecore/hud/idle_timeout.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/timeline/playable_director.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/hud/dialog_names.h"
#include "gamecore/hud/menu_actions.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {
namespace {

// Runs the title menu's unattended demo: Update counts idle time down and hands over to one
// coroutine that enters the demo and another that leaves it. Both take several frames because they
// wait on scene loads, so phase_ decides which requests are accepted meanwhile, while
// idleModeActive tells Update whether input should reset the countdown or end the demo. The slot
// index saved on the way in is written back on the way out.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

template <class T>
void EnableOn(engine::Component& host) {
  if (T* component = host.GetComponent<T>()) component->SetEnabled(true);
}

}  // namespace

bool IdleTimeout::IsIdleModeActive() {
  const IdleTimeout* idle = Instance();
  return idle != nullptr && idle->idleModeActive;
}

void IdleTimeout::Awake() {
  engine::SceneInstance<IdleTimeout>::Claim(this);
  countdown = dialog_names::kIdleSeconds;
  GetGameObject().SetActive(false);
}

// Update can call this again on later frames, since the countdown stays at or below zero; the
// phase test keeps a second routine from starting.
void IdleTimeout::EnterIdleMode() {
  if (phase_ != Phase::Counting) return;
  phase_ = Phase::Entering;
  leaveRequested_ = false;
  StartCoroutine(IdleDemoEnterRoutine());
}

void IdleTimeout::LeaveIdleMode() {
  if (phase_ == Phase::Entering) {
    leaveRequested_ = true;
    return;
  }
  if (phase_ != Phase::Demo) return;
  phase_ = Phase::Leaving;
  StartCoroutine(IdleDemoLeaveRoutine());
}

void IdleTimeout::Update() {
  const bool input = InputState::IsAnyInputActive();
  if (idleModeActive) {
    if (input) {
      LeaveIdleMode();
      countdown = dialog_names::kIdleSeconds;
    }
    return;
  }
  // The countdown is refilled before this frame's time is taken off, so while something holds it,
  // it stays one frame below the full value and never runs out by adding up.
  if (input || CameraRig::Instance() != nullptr || MenuActions::IsAvailable()) {
    countdown = dialog_names::kIdleSeconds;
  }
  countdown -= engine::Time::UnscaledDeltaTime();
  if (countdown > 0.0f) return;
  EnterIdleMode();
}

engine::Coroutine IdleTimeout::IdleDemoEnterRoutine() {
  idleModeActive = true;
  // The index has to be read before the reset and the demo load, or the leave routine would
  // restore the demo's slot.
  if (LevelStore* store = LevelStore::Instance()) {
    savedLevelIndex_ = store->currentIndex;
    store->ResetLastSlot();
  }
  co_await engine::SceneManager::LoadSceneAsync(dialog_names::kDemoSceneA);
  co_await engine::SceneManager::LoadSceneAsync(dialog_names::kDemoSceneB);

  // The rig is looked up only once both scenes are in. Its own component is switched off while the
  // brain and the director on the same object are switched on, so the timeline moves the camera
  // instead of the rig.
  if (CameraRig* rig = CameraRig::Instance()) {
    rig->SetEnabled(false);
    HoverTarget::SetHoveringEnabled(false);
    EnableOn<engine::CameraBrain>(*rig);
    EnableOn<engine::PlayableDirector>(*rig);
  } else {
    HoverTarget::SetHoveringEnabled(false);
  }
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) {
    menu->ClickButton(dialog_names::kDemoEnterButton);
    // The button may have changed the menu: read it again.
    if ((menu = FrontEndMenu::Instance()) != nullptr) {
      menu->GetGameObject().SetActive(false);
      SetActive(menu->MenuRoot, false);
      CollectionExtensions::SetAllActive(menu->LevelListObjects, false);
      SetActive(menu->UserPageRoot, false);
    }
  }
  // The phase must change before the remembered request is replayed: in Entering, LeaveIdleMode
  // would only set the flag again and return.
  phase_ = Phase::Demo;
  if (leaveRequested_) LeaveIdleMode();
}

engine::Coroutine IdleTimeout::IdleDemoLeaveRoutine() {
  co_await engine::SceneManager::UnloadSceneAsync(dialog_names::kDemoSceneB);
  co_await engine::SceneManager::UnloadSceneAsync(dialog_names::kDemoSceneA);
  // The demo took the scratch slot; Continue and the next save go back to the slot from before.
  if (LevelStore* store = LevelStore::Instance(); store != nullptr && savedLevelIndex_ >= 0) {
    store->currentIndex = savedLevelIndex_;
  }
  savedLevelIndex_ = -1;
  idleModeActive = false;
  HoverTarget::SetHoveringEnabled(true);
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) {
    SetActive(menu->MenuRoot, true);
    menu->GetGameObject().SetActive(true);
    menu->ClickButton(dialog_names::kDemoLeaveButton);
  }
  countdown = dialog_names::kIdleSeconds;
  // Counting returns last, so no new demo can start while the scenes are still being unloaded.
  phase_ = Phase::Counting;
}

}  // namespace gamecore
