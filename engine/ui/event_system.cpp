// The current event system, its selection and its frame step.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {
namespace {
// Keeps a shared list of enabled event systems and steps the first live one from a runtime frame
// step. Enabling a system puts it at the end of the list and makes sure that frame step is
// registered; disabling takes it out. Each step updates the object's input modules, picks one,
// swaps it in if it differs from the last, and lets it process. Selection changes send their
// events through the same object, and event data reads the selection back from it.
struct AttachToken {
  Runtime* runtime;
};
struct State {
  // Enabled event systems in the order they were enabled.
  std::vector<Ref<EventSystem>> systems;
  // Weak on purpose: the registered step owns the token, so once the runtime drops that step this
  // expires and the next enable registers again.
  std::weak_ptr<AttachToken> attached;
};
State& S() {
  static State s;
  return s;
}

void EnsureAttached() {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return;
  auto& s = S();
  if (auto token = s.attached.lock(); token && token->runtime == runtime) return;
  auto token = std::make_shared<AttachToken>(AttachToken{runtime});
  s.attached = token;
  runtime->AddFrameStep(FramePhase::UiEvents, [token] { EventSystem::StepCurrent(); });
}
}  // namespace

EventSystem* EventSystem::Current() {
  for (const auto& system : S().systems) {
    if (EventSystem* live = system.Get()) return live;
  }
  return nullptr;
}

// Uses fresh event data that names this event system as its source.
void EventSystem::SetSelectedGameObject(GameObject* selected) {
  BaseEventData data(this);
  SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& data) {
  if (alreadySelecting_) return;
  const Ref<GameObject> next(selected);
  if (next == selected_) return;
  alreadySelecting_ = true;
  // Clears the flag on every way out, an exception from a handler included; left set, it would
  // block all later selection changes.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{alreadySelecting_};
  ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), data, &IDeselectHandler::OnDeselect);
  // Set between the two events, so deselect handlers still see the old selection and select
  // handlers see the new one.
  selected_ = next;
  ExecuteEvents::Execute<ISelectHandler>(selected_.Get(), data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  UiRaycast::RaycastAll(data.position, results);
}

void EventSystem::Step() {
  std::vector<BaseInputModule*> modules = GetGameObject().GetComponents<BaseInputModule>();
  for (BaseInputModule* module : modules) {
    const Ref<BaseInputModule> alive(module);
    if (alive.IsAlive() && module->IsActiveAndEnabled()) module->UpdateModule();
  }
  BaseInputModule* chosen = nullptr;
  // Fetched again because UpdateModule may have added, removed or disabled modules.
  for (BaseInputModule* module : GetGameObject().GetComponents<BaseInputModule>()) {
    if (module->IsActiveAndEnabled() && module->IsModuleSupported() && module->ShouldActivateModule()) {
      chosen = module;
      break;
    }
  }
  if (chosen == nullptr) {
    if (BaseInputModule* old = currentModule_.Get()) old->DeactivateModule();
    currentModule_.Reset();
    return;
  }
  if (currentModule_.Get() != chosen) {
    if (BaseInputModule* old = currentModule_.Get()) old->DeactivateModule();
    // Stored before activation, so CurrentInputModule already gives the new module inside
    // ActivateModule.
    currentModule_ = chosen;
    chosen->ActivateModule();
  }
  if (BaseInputModule* current = currentModule_.Get()) current->Process();
}

void EventSystem::StepCurrent() {
  if (EventSystem* current = Current()) current->Step();
}

void EventSystem::OnEnable() {
  // A system disabled and enabled again goes to the back: with A and B enabled, toggling A makes B
  // current.
  S().systems.emplace_back(this);
  EnsureAttached();
}

void EventSystem::OnDisable() {
  auto& systems = S().systems;
  systems.erase(std::remove_if(systems.begin(), systems.end(),
                               [&](const Ref<EventSystem>& s) { return s.Id() == Id() || !s.IsAlive(); }),
                systems.end());
}

void EventSystem::Reset() {
  S().systems.clear();
}

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::GetEventSystem() const { return eventSystem_.Get(); }

// Pressing A and then B leaves A in lastPress. Setting the same object again returns early, so
// lastPress is not overwritten with the current press.
void PointerEventData::SetPointerPress(GameObject* object) {
  const Ref<GameObject> next(object);
  if (next == pointerPress) return;
  lastPress = pointerPress;
  pointerPress = next;
}

GameObject* BaseEventData::SelectedObject() const {
  EventSystem* system = eventSystem_.Get();
  return system != nullptr ? system->CurrentSelectedGameObject() : nullptr;
}

}  // namespace engine::ui
