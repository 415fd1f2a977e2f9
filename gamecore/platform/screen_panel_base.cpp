// The screen panel base.
#include "gamecore/platform/screen_panel_base.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"

namespace gamecore {

// Opens and closes a panel by switching its game object, and passes close requests to its
// listeners. Back and the close button both go through OnCloseRequested, which notifies listeners
// but leaves hiding the panel to them.
void ScreenPanelBase::Show() {
  // Set before activation: if activating the object runs Awake, it sees the flag and does not hide
  // the panel again.
  Shown = true;
  GetGameObject().SetActive(true);
  if (engine::Application::IsPlaying()) OnShown();
}

void ScreenPanelBase::AddListener(const CloseCallback& callback) {
  std::shared_ptr<const CallbackList> current = CloseRequested.load();
  for (;;) {
    auto next = std::make_shared<CallbackList>(*current);
    next->push_back(callback);
    // On failure, current receives the newer list, so the next pass copies that one and keeps the
    // other thread's change.
    if (CloseRequested.compare_exchange_weak(current, std::shared_ptr<const CallbackList>(std::move(next)))) return;
  }
}

void ScreenPanelBase::RemoveListener(const CloseCallback& callback) {
  std::shared_ptr<const CallbackList> current = CloseRequested.load();
  for (;;) {
    auto next = std::make_shared<CallbackList>(*current);
    // Searches from the end: removing A from [A, B, A] leaves [A, B]. An empty list skips the
    // loop.
    for (std::size_t i = next->size(); i-- > 0;) {
      if ((*next)[i] == callback) {
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    if (CloseRequested.compare_exchange_weak(current, std::shared_ptr<const CallbackList>(std::move(next)))) return;
  }
}

void ScreenPanelBase::OnShown() { SelectDefault(); }

void ScreenPanelBase::Hide() { GetGameObject().SetActive(false); }

void ScreenPanelBase::Back() { OnCloseRequested(); }

void ScreenPanelBase::Awake() {
  if (!Shown) Hide();
  if (engine::ui::Button* button = CloseButton.Get()) {
    button->OnClick().Add(engine::Delegate<void()>::Member<&ScreenPanelBase::OnCloseRequested>(this));
  }
  if (!Selection) Selection = GetComponent<DefaultSelectionSet>();
}

void ScreenPanelBase::OnCloseRequested() {
  // A request on a panel inactive in the hierarchy is dropped.
  if (IsPanelActive()) RaiseCloseRequested();
}

bool ScreenPanelBase::SelectDefault() {
  DefaultSelectionSet* selection = Selection.Get();
  if (selection == nullptr || !selection->HasAny()) return false;
  return DefaultSelectionSet::SelectFirstActive(&*selection->Items);
}

void ScreenPanelBase::SetSelectables(const DefaultSelectionSet::Sequence& selectables) {
  if (!Selection) Selection = GetGameObject().AddComponent<DefaultSelectionSet>();
  Selection->AddRange(&selectables);
}

void ScreenPanelBase::RaiseCloseRequested() const {
  // A callback that adds or removes listeners changes the next raise, not this one.
  const std::shared_ptr<const CallbackList> snapshot = CloseRequested.load();
  for (const CloseCallback& callback : *snapshot) {
    if (callback.IsTargetAlive()) callback();
  }
}

bool ScreenPanelBase::IsPanelActive() const { return GetGameObject().ActiveInHierarchy(); }

}  // namespace gamecore
